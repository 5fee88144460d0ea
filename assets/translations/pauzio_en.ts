<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ErrorBox</name>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>除数为零</source>
        <translation>Division by zero</translation>
    </message>
    <message>
        <source>属性不存在</source>
        <translation>No such property</translation>
    </message>
    <message>
        <source>窗口未载入</source>
        <translation>The window is not loaded</translation>
    </message>
    <message>
        <source>组件不存在</source>
        <translation>No such control</translation>
    </message>
    <message>
        <source>载入启动窗口失败</source>
        <translation>The start window could not be loaded</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>本软件间隔%1全屏一次，全屏%2</source>
        <translation>Full screen every %1 for %2</translation>
    </message>
    <message>
        <source>适合办公室白领注意身体健康</source>
        <translation>Healthy breaks for office work</translation>
    </message>
    <message>
        <source>主页: %1</source>
        <translation>Home: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n分钟</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n小时</source>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Notice</name>
    <message>
        <source>Pauzio在这里了 ^_^
%1，点击打开窗口</source>
        <translation>Pauzio is here ^_^
%1; click to open the window</translation>
    </message>
    <message numerus="yes">
        <source>%n秒后开始休息</source>
        <translation>
            <numerusform>A break in %n second</numerusform>
            <numerusform>A break in %n seconds</numerusform>
        </translation>
    </message>
    <message>
        <source>%1分%2秒后开始休息</source>
        <translation>A break in %1 min %2 s</translation>
    </message>
    <message numerus="yes">
        <source>推迟%n分钟</source>
        <translation>
            <numerusform>Postpone %n minute</numerusform>
            <numerusform>Postpone %n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>演示结束后开始休息</source>
        <translation>The break comes when the presentation ends</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message numerus="yes">
        <source>%n分钟后开始休息</source>
        <translation>
            <numerusform>A break in %n minute</numerusform>
            <numerusform>A break in %n minutes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Outlook</name>
    <message>
        <source>；短休息 </source>
        <translation>; short break </translation>
    </message>
    <message>
        <source>下次休息 %1</source>
        <translation>Next break %1</translation>
    </message>
    <message>
        <source>推迟到 %1</source>
        <translation>Postponed to %1</translation>
    </message>
    <message>
        <source>通话结束后开始休息</source>
        <translation>The break comes when the call ends</translation>
    </message>
    <message>
        <source>演示结束后开始休息</source>
        <translation>The break comes when the presentation ends</translation>
    </message>
    <message>
        <source>暂停至 %1</source>
        <translation>Paused until %1</translation>
    </message>
    <message>
        <source>提醒未开始</source>
        <translation>Reminder not started</translation>
    </message>
</context>
<context>
    <name>RestWindow</name>
    <message numerus="yes">
        <source>%1分钟</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>倒计时结束后自动退出全屏</source>
        <translation>it closes by itself at 0:00:00</translation>
    </message>
    <message>
        <source>或激活窗口状态下按ESC键退出全屏</source>
        <translation>or press Esc in this window</translation>
    </message>
    <message>
        <source>请休息%1后屏幕自动关闭</source>
        <translation>Rest %1, then it closes</translation>
    </message>
    <message>
        <source>倒计时:</source>
        <translation>Countdown:</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>这些天还没有休息记录</source>
        <translation>No breaks recorded these days</translation>
    </message>
    <message>
        <source>休息</source>
        <translation>Rested</translation>
    </message>
    <message>
        <source>错过</source>
        <translation>Missed</translation>
    </message>
    <message>
        <source>休息记录</source>
        <translation>Break history</translation>
    </message>
    <message>
        <source>7 天</source>
        <translation>7 days</translation>
    </message>
    <message>
        <source>30 天</source>
        <translation>30 days</translation>
    </message>
    <message>
        <source>每隔多久休息一次</source>
        <translation>A break every</translation>
    </message>
    <message>
        <source>每次休息多久</source>
        <translation>Each break lasts</translation>
    </message>
    <message>
        <source>休息前多久提醒</source>
        <translation>Notice before a break</translation>
    </message>
    <message>
        <source>离开多久算作休息</source>
        <translation>Time away that counts as a break</translation>
    </message>
    <message>
        <source>休息时遮住所有显示器</source>
        <translation>Cover every monitor during a break</translation>
    </message>
    <message>
        <source>推迟一次休息多久</source>
        <translation>Postpone a break by</translation>
    </message>
    <message>
        <source>托盘图标的右键菜单</source>
        <translation>Menu on the tray icon</translation>
    </message>
    <message>
        <source>全屏演示或勿扰时推迟休息</source>
        <translation>Hold breaks during full screen or do not disturb</translation>
    </message>
    <message>
        <source>休息最多等多久</source>
        <translation>Hold a break at most</translation>
    </message>
    <message>
        <source>通话中推迟休息</source>
        <translation>Hold breaks during a call</translation>
    </message>
    <message>
        <source>休息时暂停音乐和视频</source>
        <translation>Pause music and videos during a break</translation>
    </message>
    <message>
        <source>记录每次休息</source>
        <translation>Record each break</translation>
    </message>
    <message>
        <source>严格模式：不能跳过休息</source>
        <translation>Strict: breaks cannot be skipped</translation>
    </message>
    <message>
        <source>严格时最多连续推迟</source>
        <translation>Postpones when strict</translation>
    </message>
    <message>
        <source>每隔多久短休息一次</source>
        <translation>A short break every</translation>
    </message>
    <message>
        <source>每次短休息多久</source>
        <translation>Each short break lasts</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>次</source>
        <translation>in a row</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>Follow the system</translation>
    </message>
    <message>
        <source>跟随系统，主窗口和休息也是</source>
        <translation>Follow the system, main window and breaks too</translation>
    </message>
    <message>
        <source>Pauzio 设置</source>
        <translation>Pauzio Settings</translation>
    </message>
    <message>
        <source>登录后自动启动</source>
        <translation>Start when I log in</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>%1 到 %2 %3，0 为关闭</source>
        <translation>%1 to %2 %3, 0 for off</translation>
    </message>
    <message>
        <source>%1 到 %2 %3</source>
        <translation>%1 to %2 %3</translation>
    </message>
    <message>
        <source>休息时间要比间隔短</source>
        <translation>A break must be shorter than the interval</translation>
    </message>
    <message>
        <source>设置未能保存: %1</source>
        <translation>The settings could not be saved: %1</translation>
    </message>
    <message>
        <source>自动启动未能设置: %1</source>
        <translation>Autostart could not be set: %1</translation>
    </message>
</context>
<context>
    <name>ShortBreak</name>
    <message numerus="yes">
        <source>%n 秒</source>
        <translation>
            <numerusform>%n second</numerusform>
            <numerusform>%n seconds</numerusform>
        </translation>
    </message>
    <message>
        <source>看向远处，放松眼睛</source>
        <translation>Look far away and rest your eyes</translation>
    </message>
</context>
<context>
    <name>TrayMenu</name>
    <message>
        <source>立即休息</source>
        <translation>Take a break now</translation>
    </message>
    <message numerus="yes">
        <source>推迟短休息%n分钟</source>
        <translation>
            <numerusform>Postpone the short break %n minute</numerusform>
            <numerusform>Postpone the short break %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>推迟%n分钟</source>
        <translation>
            <numerusform>Postpone %n minute</numerusform>
            <numerusform>Postpone %n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>跳过下次短休息</source>
        <translation>Skip the next short break</translation>
    </message>
    <message>
        <source>跳过下次休息</source>
        <translation>Skip the next break</translation>
    </message>
    <message>
        <source>继续提醒</source>
        <translation>Resume reminders</translation>
    </message>
    <message>
        <source>暂停 30 分钟</source>
        <translation>Pause for 30 minutes</translation>
    </message>
    <message>
        <source>暂停 1 小时</source>
        <translation>Pause for 1 hour</translation>
    </message>
    <message>
        <source>暂停 2 小时</source>
        <translation>Pause for 2 hours</translation>
    </message>
    <message>
        <source>设置…</source>
        <translation>Settings…</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>TrayTip</name>
    <message>
        <source>Pauzio在这里了 ^_^</source>
        <translation>Pauzio is here ^_^</translation>
    </message>
</context>
</TS>
