<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>ErrorBox</name>
    <message>
        <source>错误</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>除数为零</source>
        <translation>除数为零</translation>
    </message>
    <message>
        <source>属性不存在</source>
        <translation>属性不存在</translation>
    </message>
    <message>
        <source>窗口未载入</source>
        <translation>窗口未载入</translation>
    </message>
    <message>
        <source>组件不存在</source>
        <translation>组件不存在</translation>
    </message>
    <message>
        <source>载入启动窗口失败</source>
        <translation>载入启动窗口失败</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>开始</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>本软件间隔%1全屏一次，全屏%2</source>
        <translation>本软件间隔%1全屏一次，全屏%2</translation>
    </message>
    <message>
        <source>适合办公室白领注意身体健康</source>
        <translation>适合办公室白领注意身体健康</translation>
    </message>
    <message>
        <source>主页: %1</source>
        <translation>主页: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n分钟</source>
        <translation>
            <numerusform>%n分钟</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n小时</source>
        <translation>
            <numerusform>%n小时</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Notice</name>
    <message>
        <source>Pauzio在这里了 ^_^
%1，点击打开窗口</source>
        <translation>Pauzio在这里了 ^_^
%1，点击打开窗口</translation>
    </message>
    <message numerus="yes">
        <source>%n秒后开始休息</source>
        <translation>
            <numerusform>%n秒后开始休息</numerusform>
        </translation>
    </message>
    <message>
        <source>%1分%2秒后开始休息</source>
        <translation>%1分%2秒后开始休息</translation>
    </message>
    <message numerus="yes">
        <source>推迟%n分钟</source>
        <translation>
            <numerusform>推迟%n分钟</numerusform>
        </translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>跳过</translation>
    </message>
    <message>
        <source>演示结束后开始休息</source>
        <translation>演示结束后开始休息</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>打开</translation>
    </message>
    <message numerus="yes">
        <source>%n分钟后开始休息</source>
        <translation>
            <numerusform>%n分钟后开始休息</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Outlook</name>
    <message>
        <source>；短休息 </source>
        <translation>；短休息 </translation>
    </message>
    <message>
        <source>下次休息 %1</source>
        <translation>下次休息 %1</translation>
    </message>
    <message>
        <source>推迟到 %1</source>
        <translation>推迟到 %1</translation>
    </message>
    <message>
        <source>通话结束后开始休息</source>
        <translation>通话结束后开始休息</translation>
    </message>
    <message>
        <source>演示结束后开始休息</source>
        <translation>演示结束后开始休息</translation>
    </message>
    <message>
        <source>暂停至 %1</source>
        <translation>暂停至 %1</translation>
    </message>
    <message>
        <source>提醒未开始</source>
        <translation>提醒未开始</translation>
    </message>
</context>
<context>
    <name>RestWindow</name>
    <message numerus="yes">
        <source>%1分钟</source>
        <translation>
            <numerusform>%1分钟</numerusform>
        </translation>
    </message>
    <message>
        <source>倒计时结束后自动退出全屏</source>
        <translation>倒计时结束后自动退出全屏</translation>
    </message>
    <message>
        <source>或激活窗口状态下按ESC键退出全屏</source>
        <translation>或激活窗口状态下按ESC键退出全屏</translation>
    </message>
    <message>
        <source>请休息%1后屏幕自动关闭</source>
        <translation>请休息%1后屏幕自动关闭</translation>
    </message>
    <message>
        <source>倒计时:</source>
        <translation>倒计时:</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>这些天还没有休息记录</source>
        <translation>这些天还没有休息记录</translation>
    </message>
    <message>
        <source>休息</source>
        <translation>休息</translation>
    </message>
    <message>
        <source>错过</source>
        <translation>错过</translation>
    </message>
    <message>
        <source>休息记录</source>
        <translation>休息记录</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7 天</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 天</translation>
    </message>
    <message>
        <source>每隔多久休息一次</source>
        <translation>每隔多久休息一次</translation>
    </message>
    <message>
        <source>每次休息多久</source>
        <translation>每次休息多久</translation>
    </message>
    <message>
        <source>休息前多久提醒</source>
        <translation>休息前多久提醒</translation>
    </message>
    <message>
        <source>离开多久算作休息</source>
        <translation>离开多久算作休息</translation>
    </message>
    <message>
        <source>休息时遮住所有显示器</source>
        <translation>休息时遮住所有显示器</translation>
    </message>
    <message>
        <source>推迟一次休息多久</source>
        <translation>推迟一次休息多久</translation>
    </message>
    <message>
        <source>托盘图标的右键菜单</source>
        <translation>托盘图标的右键菜单</translation>
    </message>
    <message>
        <source>全屏演示或勿扰时推迟休息</source>
        <translation>全屏演示或勿扰时推迟休息</translation>
    </message>
    <message>
        <source>休息最多等多久</source>
        <translation>休息最多等多久</translation>
    </message>
    <message>
        <source>通话中推迟休息</source>
        <translation>通话中推迟休息</translation>
    </message>
    <message>
        <source>休息时暂停音乐和视频</source>
        <translation>休息时暂停音乐和视频</translation>
    </message>
    <message>
        <source>记录每次休息</source>
        <translation>记录每次休息</translation>
    </message>
    <message>
        <source>严格模式：不能跳过休息</source>
        <translation>严格模式：不能跳过休息</translation>
    </message>
    <message>
        <source>严格时最多连续推迟</source>
        <translation>严格时最多连续推迟</translation>
    </message>
    <message>
        <source>每隔多久短休息一次</source>
        <translation>每隔多久短休息一次</translation>
    </message>
    <message>
        <source>每次短休息多久</source>
        <translation>每次短休息多久</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>界面语言</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>分钟</translation>
    </message>
    <message>
        <source>次</source>
        <translation>次</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>跟随系统</translation>
    </message>
    <message>
        <source>跟随系统，主窗口和休息也是</source>
        <translation>跟随系统，主窗口和休息也是</translation>
    </message>
    <message>
        <source>Pauzio 设置</source>
        <translation>Pauzio 设置</translation>
    </message>
    <message>
        <source>登录后自动启动</source>
        <translation>登录后自动启动</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>%1 到 %2 %3，0 为关闭</source>
        <translation>%1 到 %2 %3，0 为关闭</translation>
    </message>
    <message>
        <source>%1 到 %2 %3</source>
        <translation>%1 到 %2 %3</translation>
    </message>
    <message>
        <source>休息时间要比间隔短</source>
        <translation>休息时间要比间隔短</translation>
    </message>
    <message>
        <source>设置未能保存: %1</source>
        <translation>设置未能保存: %1</translation>
    </message>
    <message>
        <source>自动启动未能设置: %1</source>
        <translation>自动启动未能设置: %1</translation>
    </message>
</context>
<context>
    <name>ShortBreak</name>
    <message numerus="yes">
        <source>%n 秒</source>
        <translation>
            <numerusform>%n 秒</numerusform>
        </translation>
    </message>
    <message>
        <source>看向远处，放松眼睛</source>
        <translation>看向远处，放松眼睛</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>立即休息</source>
        <translation>立即休息</translation>
    </message>
    <message numerus="yes">
        <source>推迟短休息%n分钟</source>
        <translation>
            <numerusform>推迟短休息%n分钟</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>推迟%n分钟</source>
        <translation>
            <numerusform>推迟%n分钟</numerusform>
        </translation>
    </message>
    <message>
        <source>跳过下次短休息</source>
        <translation>跳过下次短休息</translation>
    </message>
    <message>
        <source>跳过下次休息</source>
        <translation>跳过下次休息</translation>
    </message>
    <message>
        <source>继续提醒</source>
        <translation>继续提醒</translation>
    </message>
    <message>
        <source>暂停 30 分钟</source>
        <translation>暂停 30 分钟</translation>
    </message>
    <message>
        <source>暂停 1 小时</source>
        <translation>暂停 1 小时</translation>
    </message>
    <message>
        <source>暂停 2 小时</source>
        <translation>暂停 2 小时</translation>
    </message>
    <message>
        <source>设置…</source>
        <translation>设置…</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>退出</translation>
    </message>
</context>
<context>
    <name>TrayTip</name>
    <message>
        <source>Pauzio在这里了 ^_^</source>
        <translation>Pauzio在这里了 ^_^</translation>
    </message>
</context>
</TS>
