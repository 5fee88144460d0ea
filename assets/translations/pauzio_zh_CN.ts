<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CommandLine</name>
    <message>
        <source>%1; see pauzio --help</source>
        <translation>%1；请看 pauzio --help</translation>
    </message>
    <message>
        <source>%1 cannot be combined with %2</source>
        <translation>%1 不能与 %2 一起使用</translation>
    </message>
    <message>
        <source>--pause takes a whole number of minutes from 1 to %1, not &apos;%2&apos;</source>
        <translation>--pause 需要 1 到 %1 的整数分钟，而不是“%2”</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>未知选项“%1”</translation>
    </message>
    <message>
        <source>missing value after &apos;%1&apos;</source>
        <translation>“%1”后面缺少值</translation>
    </message>
    <message>
        <source>--history takes a whole number of days from 1 to %1, not &apos;%2&apos;</source>
        <translation>--history 需要 1 到 %1 的整数天数，而不是“%2”</translation>
    </message>
    <message>
        <source>--history cannot be combined with %1</source>
        <translation>--history 不能与 %1 一起使用</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>多余的参数“%1”</translation>
    </message>
    <message>
        <source>--script goes with --status or --history</source>
        <translation>--script 只能与 --status 或 --history 一起使用</translation>
    </message>
    <message>
        <source>--autostart takes on or off, not &apos;%1&apos;</source>
        <translation>--autostart 需要 on 或 off，而不是“%1”</translation>
    </message>
    <message>
        <source>--%1 takes %2, not &apos;%3&apos;</source>
        <translation>--%1 需要 %2，而不是“%3”</translation>
    </message>
    <message>
        <source>a whole number of seconds from %1 to %2</source>
        <translation>%1 到 %2 的整数秒</translation>
    </message>
    <message>
        <source>a whole number of times from %1 to %2</source>
        <translation>%1 到 %2 的整数次</translation>
    </message>
    <message>
        <source>a whole number of minutes from %1 to %2</source>
        <translation>%1 到 %2 的整数分钟</translation>
    </message>
</context>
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
    <name>Help</name>
    <message>
        <source>%1 to %2 or 0 for off</source>
        <translation>%1 到 %2，0 表示关闭</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 到 %2</translation>
    </message>
    <message>
        <source>%1, %2, for this run.</source>
        <translation>%1，%2，只用于本次运行。</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>a break reminder: a full-screen stretching chart every hour</source>
        <translation>休息提醒：每小时全屏显示一张伸展运动图</translation>
    </message>
    <message>
        <source>SYNOPSIS</source>
        <translation>概述</translation>
    </message>
    <message>
        <source>DESCRIPTION</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Once Start (开始) is clicked, Pauzio covers the primary screen with a chart of office stretches and a countdown at every full interval from that click: by default five minutes every hour. Escape ends a break early, except with strict=true. Minimised, the window waits in the tray.</source>
        <translation>点击“开始”后，从这一刻起每满一个间隔，Pauzio 就用一张办公室伸展运动图和倒计时盖住主屏幕：默认每小时休息五分钟。按 Esc 可提前结束休息（strict=true 时除外）。最小化后，窗口在托盘中等待。</translation>
    </message>
    <message>
        <source>One copy runs in a session. Started again, Pauzio hands over to the copy that runs (on the session bus, as io.github.pauzio.Pauzio) and ends: that copy shows its window, from the tray too, and --start arms it if it is stopped. The steering options below act on the running copy the same way.</source>
        <translation>每个会话只运行一个 Pauzio。再次启动时，Pauzio 把请求交给正在运行的那一个（在会话总线上，名为 io.github.pauzio.Pauzio），然后退出：那一个显示自己的窗口（在托盘中也会显示出来）；如果它已停止，--start 会让它开始计时。下面的控制选项也以同样的方式作用于正在运行的那一个。</translation>
    </message>
    <message>
        <source>Pauzio speaks the language of the desktop (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): Chinese under a Chinese locale, English otherwise. What a script reads stays the same in every language: the exit status, and the fields of --status --script and --history --script.</source>
        <translation>Pauzio 使用桌面的语言（LANGUAGE、LC_ALL、LC_MESSAGES、LANG）：中文区域设置下用中文，其他情况下用英文。脚本读取的内容在任何语言下都不变：退出状态，以及 --status --script 和 --history --script 输出的字段。</translation>
    </message>
    <message>
        <source>OPTIONS</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Arm the reminder at launch, as if Start had been clicked.</source>
        <translation>启动时就开始计时，如同点击了“开始”。</translation>
    </message>
    <message>
        <source>Start in the tray, as if minimised. Without a tray the window starts minimised on the taskbar. Handed to a running copy, it leaves that copy&apos;s window where it is.</source>
        <translation>启动到托盘中，如同已最小化。没有托盘时，窗口最小化到任务栏。交给正在运行的 Pauzio 时，那边的窗口保持原样。</translation>
    </message>
    <message>
        <source>Open the settings window, in the running copy if there is one. With none running, open the window alone, with nothing armed, and end when it closes. It saves into the person&apos;s settings file below.</source>
        <translation>打开设置窗口；如有正在运行的 Pauzio，就在那里打开。没有正在运行的 Pauzio 时，只打开设置窗口，不开始计时，窗口关闭后退出。设置保存到下面所说的个人设置文件中。</translation>
    </message>
    <message>
        <source>on: start with the session, armed and in the tray (a desktop entry running pauzio --start --hidden); off: no longer. Then exit.</source>
        <translation>on：随会话启动，开始计时并留在托盘中（一个运行 pauzio --start --hidden 的桌面项）；off：不再随会话启动。然后退出。</translation>
    </message>
    <message>
        <source>The running copy&apos;s coming break (or the one up, which closes) comes postpone_minutes later, 5 by default.</source>
        <translation>正在运行的 Pauzio 把下次休息（或正在进行的休息，它会关闭）推迟 postpone_minutes 分钟，默认 5 分钟。</translation>
    </message>
    <message>
        <source>The running copy&apos;s coming break does not open (one that is up closes); the next one comes at its time. Refused with strict=true.</source>
        <translation>正在运行的 Pauzio 跳过下次休息（正在进行的休息会关闭）；再下一次休息按时到来。strict=true 时不允许。</translation>
    </message>
    <message>
        <source>The running copy opens a break at once.</source>
        <translation>正在运行的 Pauzio 立即休息。</translation>
    </message>
    <message>
        <source>The running copy holds its breaks for 1 to 1440 minutes, then starts its interval again; its button reads 开始 meanwhile, and a click on it ends the pause at once.</source>
        <translation>正在运行的 Pauzio 暂停休息 1 到 1440 分钟，然后重新开始计算间隔；暂停期间按钮显示“开始”，点击它立即结束暂停。</translation>
    </message>
    <message>
        <source>Print when the running copy&apos;s next break comes: next break at HH:MM, paused until HH:MM, or stopped, in the language of the desktop.</source>
        <translation>显示正在运行的 Pauzio 何时下次休息：下次休息 HH:MM、暂停至 HH:MM 或已停止，使用桌面的语言。</translation>
    </message>
    <message>
        <source>Print the history of breaks for the last DAYS days (1 to 366, 7 by default), one line a day, oldest first, and exit; no running copy or display is needed. Each line is the date (YYYY-MM-DD), then how many breaks were taken (to the end), ended early, skipped, postponed (put off at least once), held (they waited) and away (time away that counted as a break).</source>
        <translation>显示最近 DAYS 天（1 到 366，默认 7）的休息记录，每天一行，最早的在前，然后退出；不需要正在运行的 Pauzio，也不需要显示器。每行是日期（YYYY-MM-DD），然后是休息的次数：完成（休息到结束）、提前结束、跳过、推迟（至少推迟过一次）、等待（休息等待过）和离开（离开的时间算作一次休息）。</translation>
    </message>
    <message>
        <source>With --status or --history: print fields that read the same in every language, NAME=VALUE separated by one space; a script splits on spaces, then on the first &apos;=&apos;. Fields may be added at the end. --status gives state (stopped, armed, postponed, held or paused), then next=TIME (armed, postponed), by=presentation or by=call (held) or until=TIME (paused), and short=TIME when a short break comes first; TIME is local ISO 8601 time with its offset, such as 2027-01-04T14:05:00+01:00. --history gives the date, then taken, ended_early, skipped, postponed, held and away, always in this order.</source>
        <translation>与 --status 或 --history 一起使用：输出在任何语言下都相同的字段，形如 NAME=VALUE，以一个空格分隔；脚本先按空格拆分，再按第一个“=”拆分。以后可能在末尾增加字段。--status 给出 state（stopped、armed、postponed、held 或 paused），然后是 next=TIME（armed、postponed）、by=presentation 或 by=call（held）或 until=TIME（paused），下次先有短休息时还有 short=TIME；TIME 是带时区偏移的 ISO 8601 本地时间，例如 2027-01-04T14:05:00+01:00。--history 给出日期，然后依次是 taken、ended_early、skipped、postponed、held 和 away，顺序总是如此。</translation>
    </message>
    <message>
        <source>Show this text and exit.</source>
        <translation>显示本说明并退出。</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>显示版本并退出。</translation>
    </message>
    <message>
        <source>FILES</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>The person&apos;s settings. Pauzio reads it at start and again each time it changes; only the settings window writes it, keeping its comments and every other line.</source>
        <translation>个人设置。Pauzio 启动时读取它，它每次改变时再读取；只有设置窗口会写入它，并保留其中的注释和其他各行。</translation>
    </message>
    <message>
        <source>each folder of $XDG_CONFIG_DIRS</source>
        <translation>$XDG_CONFIG_DIRS 中的每个文件夹</translation>
    </message>
    <message>
        <source>System-wide defaults; the person&apos;s own values come first. Both are INI files with one group, shown here with the defaults:</source>
        <translation>系统范围的默认值；个人设置优先。两者都是只有一个组的 INI 文件，下面列出默认值：</translation>
    </message>
    <message>
        <source>A value that is not allowed is named on standard error and ignored: the value of the next file is used, or else the default. The options above come before both files.</source>
        <translation>不允许的值会在标准错误上指出并被忽略：改用下一个文件中的值，否则用默认值。上面的命令行选项优先于这两个文件。</translation>
    </message>
    <message>
        <source>The entry that --autostart on writes and --autostart off removes.</source>
        <translation>--autostart on 写入、--autostart off 删除的桌面项。</translation>
    </message>
    <message>
        <source>With history=true, one line per break, under the header due,kind,outcome,seconds,postponed,held_minutes,held_by: when it was due (ISO 8601 local time with offset), long, taken, ended_early, skipped or away, how many seconds it was up (away: how long the person was away), how many times it was put off, how many minutes it waited and for what (fullscreen, do_not_disturb). Rows due more than a year ago are dropped at start.</source>
        <translation>history=true 时，每次休息一行，表头为 due,kind,outcome,seconds,postponed,held_minutes,held_by：休息应到的时间（带时区偏移的 ISO 8601 本地时间）、long、taken、ended_early、skipped 或 away、休息显示了多少秒（away：离开了多久）、推迟了几次、等待了多少分钟以及为何等待（fullscreen、do_not_disturb）。启动时删除一年以前的记录。</translation>
    </message>
    <message>
        <source>EXIT STATUS</source>
        <translation>退出状态</translation>
    </message>
    <message>
        <source>0 after the main window was closed, after --help, --version, --autostart and --history, and once a running copy has taken over; 1 when the autostart entry cannot be written or removed, when the history cannot be read, and when a steering option finds no running copy or the running copy cannot do it (a stopped reminder has no break to postpone); 2 for a command line that is not understood; 255 after a fatal error (no display, for one). The same in every language.</source>
        <translation>0：主窗口已关闭，--help、--version、--autostart 和 --history 完成后，以及正在运行的 Pauzio 接手之后；1：自动启动项无法写入或删除，休息记录无法读取，控制选项找不到正在运行的 Pauzio 或它无法执行（已停止的提醒没有可推迟的休息）；2：命令行无法理解；255：发生致命错误（例如没有显示器）。在任何语言下都相同。</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>%1 taken=%2 ended_early=%3 skipped=%4 postponed=%5 held=%6 away=%7</source>
        <translation>%1 完成 %2，提前结束 %3，跳过 %4，推迟 %5，等待 %6，离开 %7</translation>
    </message>
    <message>
        <source>the history %1 could not be made: %2</source>
        <translation>无法创建休息记录 %1：%2</translation>
    </message>
    <message>
        <source>the history %1 could not be written: %2</source>
        <translation>无法写入休息记录 %1：%2</translation>
    </message>
    <message>
        <source>the history %1 could not be trimmed: %2</source>
        <translation>无法清理休息记录 %1：%2</translation>
    </message>
</context>
<context>
    <name>Instance</name>
    <message>
        <source>no running copy of Pauzio to take %1 (%2); start it first</source>
        <translation>没有正在运行的 Pauzio 可以接受 %1（%2）；请先启动它</translation>
    </message>
    <message>
        <source>none on the session bus</source>
        <translation>会话总线上没有</translation>
    </message>
    <message>
        <source>the running copy of Pauzio did not answer within %1 s</source>
        <translation>正在运行的 Pauzio 在 %1 秒内没有应答</translation>
    </message>
    <message>
        <source>the running copy of Pauzio did not answer within %1 s; this one starts on its own</source>
        <translation>正在运行的 Pauzio 在 %1 秒内没有应答；本次单独启动</translation>
    </message>
    <message>
        <source>another program owns %1 on the session bus and does not answer as Pauzio (%2)</source>
        <translation>会话总线上的 %1 被另一个程序占用，它的应答不像 Pauzio（%2）</translation>
    </message>
    <message>
        <source>an answer that is not a status line</source>
        <translation>应答不是状态行</translation>
    </message>
    <message>
        <source>no running copy of Pauzio can take %1: %2</source>
        <translation>没有正在运行的 Pauzio 可以接受 %1：%2</translation>
    </message>
    <message>
        <source>%1; this copy starts on its own</source>
        <translation>%1；本次单独启动</translation>
    </message>
    <message>
        <source>a copy of Pauzio runs already and keeps its own schedule (not %1)</source>
        <translation>Pauzio 已在运行，并保持它自己的时间安排（不采用 %1）</translation>
    </message>
    <message>
        <source>the session bus does not answer</source>
        <translation>会话总线没有应答</translation>
    </message>
    <message>
        <source>no session bus</source>
        <translation>没有会话总线</translation>
    </message>
    <message>
        <source>this build cannot reach one</source>
        <translation>这个版本无法与它联系</translation>
    </message>
    <message>
        <source>none in this session</source>
        <translation>本会话中没有</translation>
    </message>
    <message>
        <source>the session&apos;s pipe is served by a program that does not answer as Pauzio (%1)</source>
        <translation>本会话的管道由另一个程序提供，它的应答不像 Pauzio（%1）</translation>
    </message>
    <message>
        <source>%1 is not a folder of this user&apos;s alone (%2); not used</source>
        <translation>%1 不是只属于本用户的文件夹（%2）；不使用它</translation>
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
    <name>Messages</name>
    <message>
        <source>, shorter than interval_minutes</source>
        <translation>，且短于 interval_minutes</translation>
    </message>
    <message>
        <source>line %1 (%2)</source>
        <translation>第 %1 行（%2）</translation>
    </message>
    <message>
        <source>%1 (with no group, or in [General])</source>
        <translation>%1（不在任何组中，或在 [General] 中）</translation>
    </message>
    <message>
        <source>%1 in [%2]</source>
        <translation>[%2] 中的 %1</translation>
    </message>
    <message>
        <source>%1 is outside [reminder]; ignored</source>
        <translation>%1 不在 [reminder] 中；已忽略</translation>
    </message>
    <message>
        <source>%1 and %2 more lines like it are not a key=value line, a [group] or a comment; ignored</source>
        <translation>%1 以及另外 %2 行类似的行不是 key=value 行、[组] 或注释；已忽略</translation>
    </message>
    <message>
        <source>%1 is not a key=value line, a [group] or a comment; ignored</source>
        <translation>%1 不是 key=value 行、[组] 或注释；已忽略</translation>
    </message>
    <message>
        <source>%1; ignored</source>
        <translation>%1；已忽略</translation>
    </message>
    <message>
        <source>[reminder] %1 is not a known key (%2); ignored</source>
        <translation>[reminder] %1 不是已知的键（%2）；已忽略</translation>
    </message>
    <message>
        <source>[reminder] %1=%2 is not allowed (%3); ignored</source>
        <translation>[reminder] %1=%2 不允许（%3）；已忽略</translation>
    </message>
    <message>
        <source>, using %1</source>
        <translation>，改用 %1</translation>
    </message>
    <message>
        <source>a break of %1 minutes</source>
        <translation>%1 分钟的休息</translation>
    </message>
    <message>
        <source>an interval of %1 minutes</source>
        <translation>%1 分钟的间隔</translation>
    </message>
    <message>
        <source>the break must be shorter than the interval, not %1 with %2</source>
        <translation>休息必须短于间隔，现在是 %1 和 %2</translation>
    </message>
    <message>
        <source>[reminder] break_minutes=%1 is not shorter than interval_minutes=%2; using the defaults, %3 and %4</source>
        <translation>[reminder] break_minutes=%1 不短于 interval_minutes=%2；改用默认值 %3 和 %4</translation>
    </message>
    <message>
        <source>a link to nothing</source>
        <translation>是指向不存在文件的链接</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>无法读取（%1）</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>不是文件</translation>
    </message>
    <message>
        <source>larger than 1 MiB (%1 bytes), so no settings file</source>
        <translation>大于 1 MiB（%1 字节），不是设置文件</translation>
    </message>
    <message>
        <source>not UTF-8 text (UTF-16?)</source>
        <translation>不是 UTF-8 文本（是 UTF-16？）</translation>
    </message>
    <message>
        <source>the history %1 cannot be read</source>
        <translation>无法读取休息记录 %1</translation>
    </message>
    <message>
        <source>no history at %1 yet; history=true records the breaks</source>
        <translation>%1 还没有休息记录；设置 history=true 后会记录休息</translation>
    </message>
    <message>
        <source>%1; the settings stay as they were</source>
        <translation>%1；设置保持不变</translation>
    </message>
    <message>
        <source>the session bus (%1) did not answer within %2 s; going on without it: no accessibility, no StatusNotifierItem tray icon (an XEmbed tray still works), no notices before a break, no screen lock or GNOME idle monitor watched</source>
        <translation>会话总线（%1）在 %2 秒内没有应答；不用它继续运行：没有无障碍功能，没有 StatusNotifierItem 托盘图标（XEmbed 托盘仍可用），休息前没有提示，不监视锁屏和 GNOME 空闲状态</translation>
    </message>
    <message>
        <source>the system bus (%1) did not answer within %2 s; sleep and resume are not watched</source>
        <translation>系统总线（%1）在 %2 秒内没有应答；不监视睡眠和唤醒</translation>
    </message>
    <message>
        <source>the window manager did not show the break full screen; it is shown as a window over the primary screen instead</source>
        <translation>窗口管理器没有全屏显示休息；改为用一个盖住主屏幕的窗口显示</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>cannot open the display (%1); set DISPLAY to a running X server</source>
        <translation>无法打开显示器（%1）；请把 DISPLAY 设为正在运行的 X 服务器</translation>
    </message>
    <message>
        <source>DISPLAY is not set</source>
        <translation>没有设置 DISPLAY</translation>
    </message>
    <message>
        <source>no X server answers</source>
        <translation>没有 X 服务器应答</translation>
    </message>
    <message>
        <source>cannot start the platform plugin</source>
        <translation>无法启动平台插件</translation>
    </message>
    <message>
        <source>the window system ended the program</source>
        <translation>窗口系统结束了本程序</translation>
    </message>
    <message>
        <source>lost the connection to the display (%1)</source>
        <translation>与显示器的连接已断开（%1）</translation>
    </message>
    <message>
        <source>lost the connection to the display (the X server went away)</source>
        <translation>与显示器的连接已断开（X 服务器已退出）</translation>
    </message>
    <message>
        <source>cannot tell where this program&apos;s file is (moved or deleted?); no autostart entry written</source>
        <translation>找不到本程序的文件（已移动或删除？）；没有写入自动启动项</translation>
    </message>
    <message>
        <source>cannot name %1 in an autostart entry: the path is not UTF-8 text</source>
        <translation>无法在自动启动项中写入 %1：路径不是 UTF-8 文本</translation>
    </message>
    <message>
        <source>cannot name %1 in an autostart entry: the path has a control character (a newline, tab or the like)</source>
        <translation>无法在自动启动项中写入 %1：路径中有控制字符（换行、制表符之类）</translation>
    </message>
    <message>
        <source>cannot name %1 in an autostart entry: the path has a &apos;%&apos;, and desktops built on GLib do not start such an entry</source>
        <translation>无法在自动启动项中写入 %1：路径中有“%”，基于 GLib 的桌面不会启动这样的项</translation>
    </message>
    <message>
        <source>removed %1</source>
        <translation>已删除 %1</translation>
    </message>
    <message>
        <source>no autostart entry at %1; nothing to remove</source>
        <translation>%1 处没有自动启动项；无需删除</translation>
    </message>
    <message>
        <source>cannot remove %1: %2</source>
        <translation>无法删除 %1：%2</translation>
    </message>
    <message>
        <source>cannot create the folder %1: %2</source>
        <translation>无法创建文件夹 %1：%2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>wrote %1</source>
        <translation>已写入 %1</translation>
    </message>
    <message>
        <source>ended by</source>
        <translation>结束于信号</translation>
    </message>
    <message>
        <source>, left unset</source>
        <translation>，保持未设置</translation>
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
    <name>Settings</name>
    <message>
        <source>true or false</source>
        <translation>true 或 false</translation>
    </message>
    <message>
        <source>0 (off) or %1</source>
        <translation>0（关闭）或 %1</translation>
    </message>
    <message>
        <source>minutes from one break to the next</source>
        <translation>两次休息之间的分钟数</translation>
    </message>
    <message>
        <source>minutes a break lasts, shorter than the interval</source>
        <translation>一次休息持续的分钟数，须短于间隔</translation>
    </message>
    <message>
        <source>a notice this many seconds before each break</source>
        <translation>每次休息前这么多秒显示提示</translation>
    </message>
    <message>
        <source>this many minutes away (idle, locked, asleep) count as a break</source>
        <translation>离开（空闲、锁屏、睡眠）这么多分钟算作一次休息</translation>
    </message>
    <message>
        <source>minutes a postponed break comes later</source>
        <translation>推迟一次休息的分钟数</translation>
    </message>
    <message>
        <source>the tray icon has a menu: a break now, postpone, skip, pause</source>
        <translation>托盘图标带菜单：立即休息、推迟、跳过、暂停</translation>
    </message>
    <message>
        <source>a break that falls due while a window is full screen or do-not-disturb is on waits until neither is</source>
        <translation>有窗口全屏或开启了勿扰模式时，到时的休息等到两者都结束</translation>
    </message>
    <message>
        <source>a break that falls due while a program records from a microphone waits until the call ends</source>
        <translation>有程序在用麦克风录音时，到时的休息等到通话结束</translation>
    </message>
    <message>
        <source>a held break opens anyway after waiting this many minutes</source>
        <translation>等待中的休息最多等这么多分钟，然后照常开始</translation>
    </message>
    <message>
        <source>each break and how it went is recorded in history.csv; pauzio --history sums it up</source>
        <translation>每次休息及其结果记录在 history.csv 中；pauzio --history 汇总显示</translation>
    </message>
    <message>
        <source>a short break for the eyes every this many minutes between the long ones</source>
        <translation>在长休息之间每隔这么多分钟有一次让眼睛休息的短休息</translation>
    </message>
    <message>
        <source>seconds a short break lasts</source>
        <translation>一次短休息持续的秒数</translation>
    </message>
    <message>
        <source>a break covers every monitor, not only the primary one</source>
        <translation>休息时盖住所有显示器，而不仅是主显示器</translation>
    </message>
    <message>
        <source>music and videos that play are paused for a break and play again after it</source>
        <translation>休息时暂停正在播放的音乐和视频，休息后继续播放</translation>
    </message>
    <message>
        <source>breaks run to their end: no Escape, no skip, and only strict_postpones postpones in a row</source>
        <translation>休息必须进行到底：不能按 Esc，不能跳过，连续推迟最多 strict_postpones 次</translation>
    </message>
    <message>
        <source>with strict, how many times in a row a break can be postponed</source>
        <translation>strict 模式下，一次休息最多可连续推迟的次数</translation>
    </message>
    <message>
        <source>a whole number from %1 to %2</source>
        <translation>%1 到 %2 的整数</translation>
    </message>
    <message>
        <source>the language of every text, the main window and the break included; unset: the desktop&apos;s, with the main window, the tray tip and the break in Chinese</source>
        <translation>所有文字的语言，主窗口和休息窗口也在内；不设置时跟随桌面的语言，主窗口、托盘提示和休息窗口仍用中文</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 或 %2</translation>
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
    <name>Status</name>
    <message>
        <source>stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>next break at %1</source>
        <translation>下次休息 %1</translation>
    </message>
    <message>
        <source>next break at %1 (postponed)</source>
        <translation>下次休息 %1（已推迟）</translation>
    </message>
    <message>
        <source>a break waits until the call ends</source>
        <translation>休息等到通话结束后开始</translation>
    </message>
    <message>
        <source>a break waits until the presentation ends</source>
        <translation>休息等到演示结束后开始</translation>
    </message>
    <message>
        <source>paused until %1</source>
        <translation>暂停至 %1</translation>
    </message>
    <message>
        <source>%1; short break at %2</source>
        <translation>%1；短休息 %2</translation>
    </message>
</context>
<context>
    <name>Steering</name>
    <message>
        <source>strict mode is on: a break cannot be skipped</source>
        <translation>严格模式已开启：不能跳过休息</translation>
    </message>
    <message>
        <source>strict mode is on: a break cannot be postponed</source>
        <translation>严格模式已开启：不能推迟休息</translation>
    </message>
    <message numerus="yes">
        <source>strict mode is on: this break has been postponed %n time(s) in a row, as often as strict_postpones allows</source>
        <translation>
            <numerusform>严格模式已开启：这次休息已连续推迟 %n 次，已达到 strict_postpones 允许的次数</numerusform>
        </translation>
    </message>
    <message>
        <source>short break postponed; %1</source>
        <translation>短休息已推迟；%1</translation>
    </message>
    <message>
        <source>short break skipped; %1</source>
        <translation>短休息已跳过；%1</translation>
    </message>
    <message>
        <source>the reminder is %1: there is no break to postpone</source>
        <translation>提醒%1：没有可推迟的休息</translation>
    </message>
    <message>
        <source>the reminder is %1: there is no break to skip</source>
        <translation>提醒%1：没有可跳过的休息</translation>
    </message>
    <message>
        <source>skipped; %1</source>
        <translation>已跳过；%1</translation>
    </message>
    <message>
        <source>the reminder is stopped: there is no window to take a break in</source>
        <translation>提醒已停止：没有可用来休息的窗口</translation>
    </message>
    <message>
        <source>a break is up already</source>
        <translation>已经在休息了</translation>
    </message>
    <message>
        <source>a break opens now</source>
        <translation>现在开始休息</translation>
    </message>
    <message>
        <source>the reminder is stopped: there is nothing to pause</source>
        <translation>提醒已停止：没有可暂停的内容</translation>
    </message>
    <message>
        <source>the reminder is %1: there is no pause to end</source>
        <translation>提醒%1：没有可结束的暂停</translation>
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
