<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CommandLine</name>
    <message>
        <source>%1; see pauzio --help</source>
        <translation>%1; see pauzio --help</translation>
    </message>
    <message>
        <source>%1 cannot be combined with %2</source>
        <translation>%1 cannot be combined with %2</translation>
    </message>
    <message>
        <source>--pause takes a whole number of minutes from 1 to %1, not &apos;%2&apos;</source>
        <translation>--pause takes a whole number of minutes from 1 to %1, not &apos;%2&apos;</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unknown option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>missing value after &apos;%1&apos;</source>
        <translation>missing value after &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--history takes a whole number of days from 1 to %1, not &apos;%2&apos;</source>
        <translation>--history takes a whole number of days from 1 to %1, not &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--history cannot be combined with %1</source>
        <translation>--history cannot be combined with %1</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unexpected argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--script goes with --status or --history</source>
        <translation>--script goes with --status or --history</translation>
    </message>
    <message>
        <source>--autostart takes on or off, not &apos;%1&apos;</source>
        <translation>--autostart takes on or off, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--%1 takes %2, not &apos;%3&apos;</source>
        <translation>--%1 takes %2, not &apos;%3&apos;</translation>
    </message>
    <message>
        <source>a whole number of seconds from %1 to %2</source>
        <translation>a whole number of seconds from %1 to %2</translation>
    </message>
    <message>
        <source>a whole number of times from %1 to %2</source>
        <translation>a whole number of times from %1 to %2</translation>
    </message>
    <message>
        <source>a whole number of minutes from %1 to %2</source>
        <translation>a whole number of minutes from %1 to %2</translation>
    </message>
</context>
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
    <name>Help</name>
    <message>
        <source>%1 to %2 or 0 for off</source>
        <translation>%1 to %2 or 0 for off</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>%1, %2, for this run.</source>
        <translation>%1, %2, for this run.</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>a break reminder: a full-screen stretching chart every hour</source>
        <translation>a break reminder: a full-screen stretching chart every hour</translation>
    </message>
    <message>
        <source>SYNOPSIS</source>
        <translation>SYNOPSIS</translation>
    </message>
    <message>
        <source>DESCRIPTION</source>
        <translation>DESCRIPTION</translation>
    </message>
    <message>
        <source>Once Start (开始) is clicked, Pauzio covers the primary screen with a chart of office stretches and a countdown at every full interval from that click: by default five minutes every hour. Escape ends a break early, except with strict=true. Minimised, the window waits in the tray.</source>
        <translation>Once Start (开始) is clicked, Pauzio covers the primary screen with a chart of office stretches and a countdown at every full interval from that click: by default five minutes every hour. Escape ends a break early, except with strict=true. Minimised, the window waits in the tray.</translation>
    </message>
    <message>
        <source>One copy runs in a session. Started again, Pauzio hands over to the copy that runs (on the session bus, as io.github.pauzio.Pauzio) and ends: that copy shows its window, from the tray too, and --start arms it if it is stopped. The steering options below act on the running copy the same way.</source>
        <translation>One copy runs in a session. Started again, Pauzio hands over to the copy that runs (on the session bus, as io.github.pauzio.Pauzio) and ends: that copy shows its window, from the tray too, and --start arms it if it is stopped. The steering options below act on the running copy the same way.</translation>
    </message>
    <message>
        <source>Pauzio speaks the language of the desktop (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): Chinese under a Chinese locale, English otherwise. What a script reads stays the same in every language: the exit status, and the fields of --status --script and --history --script.</source>
        <translation>Pauzio speaks the language of the desktop (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): Chinese under a Chinese locale, English otherwise. What a script reads stays the same in every language: the exit status, and the fields of --status --script and --history --script.</translation>
    </message>
    <message>
        <source>OPTIONS</source>
        <translation>OPTIONS</translation>
    </message>
    <message>
        <source>Arm the reminder at launch, as if Start had been clicked.</source>
        <translation>Arm the reminder at launch, as if Start had been clicked.</translation>
    </message>
    <message>
        <source>Start in the tray, as if minimised. Without a tray the window starts minimised on the taskbar. Handed to a running copy, it leaves that copy&apos;s window where it is.</source>
        <translation>Start in the tray, as if minimised. Without a tray the window starts minimised on the taskbar. Handed to a running copy, it leaves that copy&apos;s window where it is.</translation>
    </message>
    <message>
        <source>Open the settings window, in the running copy if there is one. With none running, open the window alone, with nothing armed, and end when it closes. It saves into the person&apos;s settings file below.</source>
        <translation>Open the settings window, in the running copy if there is one. With none running, open the window alone, with nothing armed, and end when it closes. It saves into the person&apos;s settings file below.</translation>
    </message>
    <message>
        <source>on: start with the session, armed and in the tray (a desktop entry running pauzio --start --hidden); off: no longer. Then exit.</source>
        <translation>on: start with the session, armed and in the tray (a desktop entry running pauzio --start --hidden); off: no longer. Then exit.</translation>
    </message>
    <message>
        <source>The running copy&apos;s coming break (or the one up, which closes) comes postpone_minutes later, 5 by default.</source>
        <translation>The running copy&apos;s coming break (or the one up, which closes) comes postpone_minutes later, 5 by default.</translation>
    </message>
    <message>
        <source>The running copy&apos;s coming break does not open (one that is up closes); the next one comes at its time. Refused with strict=true.</source>
        <translation>The running copy&apos;s coming break does not open (one that is up closes); the next one comes at its time. Refused with strict=true.</translation>
    </message>
    <message>
        <source>The running copy opens a break at once.</source>
        <translation>The running copy opens a break at once.</translation>
    </message>
    <message>
        <source>The running copy holds its breaks for 1 to 1440 minutes, then starts its interval again; its button reads 开始 meanwhile, and a click on it ends the pause at once.</source>
        <translation>The running copy holds its breaks for 1 to 1440 minutes, then starts its interval again; its button reads 开始 meanwhile, and a click on it ends the pause at once.</translation>
    </message>
    <message>
        <source>Print when the running copy&apos;s next break comes: next break at HH:MM, paused until HH:MM, or stopped, in the language of the desktop.</source>
        <translation>Print when the running copy&apos;s next break comes: next break at HH:MM, paused until HH:MM, or stopped, in the language of the desktop.</translation>
    </message>
    <message>
        <source>Print the history of breaks for the last DAYS days (1 to 366, 7 by default), one line a day, oldest first, and exit; no running copy or display is needed. Each line is the date (YYYY-MM-DD), then how many breaks were taken (to the end), ended early, skipped, postponed (put off at least once), held (they waited) and away (time away that counted as a break).</source>
        <translation>Print the history of breaks for the last DAYS days (1 to 366, 7 by default), one line a day, oldest first, and exit; no running copy or display is needed. Each line is the date (YYYY-MM-DD), then how many breaks were taken (to the end), ended early, skipped, postponed (put off at least once), held (they waited) and away (time away that counted as a break).</translation>
    </message>
    <message>
        <source>With --status or --history: print fields that read the same in every language, NAME=VALUE separated by one space; a script splits on spaces, then on the first &apos;=&apos;. Fields may be added at the end. --status gives state (stopped, armed, postponed, held or paused), then next=TIME (armed, postponed), by=presentation or by=call (held) or until=TIME (paused), and short=TIME when a short break comes first; TIME is local ISO 8601 time with its offset, such as 2027-01-04T14:05:00+01:00. --history gives the date, then taken, ended_early, skipped, postponed, held and away, always in this order.</source>
        <translation>With --status or --history: print fields that read the same in every language, NAME=VALUE separated by one space; a script splits on spaces, then on the first &apos;=&apos;. Fields may be added at the end. --status gives state (stopped, armed, postponed, held or paused), then next=TIME (armed, postponed), by=presentation or by=call (held) or until=TIME (paused), and short=TIME when a short break comes first; TIME is local ISO 8601 time with its offset, such as 2027-01-04T14:05:00+01:00. --history gives the date, then taken, ended_early, skipped, postponed, held and away, always in this order.</translation>
    </message>
    <message>
        <source>Show this text and exit.</source>
        <translation>Show this text and exit.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Show the version and exit.</translation>
    </message>
    <message>
        <source>FILES</source>
        <translation>FILES</translation>
    </message>
    <message>
        <source>The person&apos;s settings. Pauzio reads it at start and again each time it changes; only the settings window writes it, keeping its comments and every other line.</source>
        <translation>The person&apos;s settings. Pauzio reads it at start and again each time it changes; only the settings window writes it, keeping its comments and every other line.</translation>
    </message>
    <message>
        <source>each folder of $XDG_CONFIG_DIRS</source>
        <translation>each folder of $XDG_CONFIG_DIRS</translation>
    </message>
    <message>
        <source>System-wide defaults; the person&apos;s own values come first. Both are INI files with one group, shown here with the defaults:</source>
        <translation>System-wide defaults; the person&apos;s own values come first. Both are INI files with one group, shown here with the defaults:</translation>
    </message>
    <message>
        <source>A value that is not allowed is named on standard error and ignored: the value of the next file is used, or else the default. The options above come before both files.</source>
        <translation>A value that is not allowed is named on standard error and ignored: the value of the next file is used, or else the default. The options above come before both files.</translation>
    </message>
    <message>
        <source>The entry that --autostart on writes and --autostart off removes.</source>
        <translation>The entry that --autostart on writes and --autostart off removes.</translation>
    </message>
    <message>
        <source>With history=true, one line per break, under the header due,kind,outcome,seconds,postponed,held_minutes,held_by: when it was due (ISO 8601 local time with offset), long, taken, ended_early, skipped or away, how many seconds it was up (away: how long the person was away), how many times it was put off, how many minutes it waited and for what (fullscreen, do_not_disturb). Rows due more than a year ago are dropped at start.</source>
        <translation>With history=true, one line per break, under the header due,kind,outcome,seconds,postponed,held_minutes,held_by: when it was due (ISO 8601 local time with offset), long, taken, ended_early, skipped or away, how many seconds it was up (away: how long the person was away), how many times it was put off, how many minutes it waited and for what (fullscreen, do_not_disturb). Rows due more than a year ago are dropped at start.</translation>
    </message>
    <message>
        <source>EXIT STATUS</source>
        <translation>EXIT STATUS</translation>
    </message>
    <message>
        <source>0 after the main window was closed, after --help, --version, --autostart and --history, and once a running copy has taken over; 1 when the autostart entry cannot be written or removed, when the history cannot be read, and when a steering option finds no running copy or the running copy cannot do it (a stopped reminder has no break to postpone); 2 for a command line that is not understood; 255 after a fatal error (no display, for one). The same in every language.</source>
        <translation>0 after the main window was closed, after --help, --version, --autostart and --history, and once a running copy has taken over; 1 when the autostart entry cannot be written or removed, when the history cannot be read, and when a steering option finds no running copy or the running copy cannot do it (a stopped reminder has no break to postpone); 2 for a command line that is not understood; 255 after a fatal error (no display, for one). The same in every language.</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>%1 taken=%2 ended_early=%3 skipped=%4 postponed=%5 held=%6 away=%7</source>
        <translation>%1 taken=%2 ended_early=%3 skipped=%4 postponed=%5 held=%6 away=%7</translation>
    </message>
    <message>
        <source>the history %1 could not be made: %2</source>
        <translation>the history %1 could not be made: %2</translation>
    </message>
    <message>
        <source>the history %1 could not be written: %2</source>
        <translation>the history %1 could not be written: %2</translation>
    </message>
    <message>
        <source>the history %1 could not be trimmed: %2</source>
        <translation>the history %1 could not be trimmed: %2</translation>
    </message>
</context>
<context>
    <name>Instance</name>
    <message>
        <source>no running copy of Pauzio to take %1 (%2); start it first</source>
        <translation>no running copy of Pauzio to take %1 (%2); start it first</translation>
    </message>
    <message>
        <source>none on the session bus</source>
        <translation>none on the session bus</translation>
    </message>
    <message>
        <source>the running copy of Pauzio did not answer within %1 s</source>
        <translation>the running copy of Pauzio did not answer within %1 s</translation>
    </message>
    <message>
        <source>the running copy of Pauzio did not answer within %1 s; this one starts on its own</source>
        <translation>the running copy of Pauzio did not answer within %1 s; this one starts on its own</translation>
    </message>
    <message>
        <source>another program owns %1 on the session bus and does not answer as Pauzio (%2)</source>
        <translation>another program owns %1 on the session bus and does not answer as Pauzio (%2)</translation>
    </message>
    <message>
        <source>an answer that is not a status line</source>
        <translation>an answer that is not a status line</translation>
    </message>
    <message>
        <source>no running copy of Pauzio can take %1: %2</source>
        <translation>no running copy of Pauzio can take %1: %2</translation>
    </message>
    <message>
        <source>%1; this copy starts on its own</source>
        <translation>%1; this copy starts on its own</translation>
    </message>
    <message>
        <source>a copy of Pauzio runs already and keeps its own schedule (not %1)</source>
        <translation>a copy of Pauzio runs already and keeps its own schedule (not %1)</translation>
    </message>
    <message>
        <source>the session bus does not answer</source>
        <translation>the session bus does not answer</translation>
    </message>
    <message>
        <source>no session bus</source>
        <translation>no session bus</translation>
    </message>
    <message>
        <source>this build cannot reach one</source>
        <translation>this build cannot reach one</translation>
    </message>
    <message>
        <source>none in this session</source>
        <translation>none in this session</translation>
    </message>
    <message>
        <source>the session&apos;s pipe is served by a program that does not answer as Pauzio (%1)</source>
        <translation>the session&apos;s pipe is served by a program that does not answer as Pauzio (%1)</translation>
    </message>
    <message>
        <source>%1 is not a folder of this user&apos;s alone (%2); not used</source>
        <translation>%1 is not a folder of this user&apos;s alone (%2); not used</translation>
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
    <name>Messages</name>
    <message>
        <source>, shorter than interval_minutes</source>
        <translation>, shorter than interval_minutes</translation>
    </message>
    <message>
        <source>line %1 (%2)</source>
        <translation>line %1 (%2)</translation>
    </message>
    <message>
        <source>%1 (with no group, or in [General])</source>
        <translation>%1 (with no group, or in [General])</translation>
    </message>
    <message>
        <source>%1 in [%2]</source>
        <translation>%1 in [%2]</translation>
    </message>
    <message>
        <source>%1 is outside [reminder]; ignored</source>
        <translation>%1 is outside [reminder]; ignored</translation>
    </message>
    <message>
        <source>%1 and %2 more lines like it are not a key=value line, a [group] or a comment; ignored</source>
        <translation>%1 and %2 more lines like it are not a key=value line, a [group] or a comment; ignored</translation>
    </message>
    <message>
        <source>%1 is not a key=value line, a [group] or a comment; ignored</source>
        <translation>%1 is not a key=value line, a [group] or a comment; ignored</translation>
    </message>
    <message>
        <source>%1; ignored</source>
        <translation>%1; ignored</translation>
    </message>
    <message>
        <source>[reminder] %1 is not a known key (%2); ignored</source>
        <translation>[reminder] %1 is not a known key (%2); ignored</translation>
    </message>
    <message>
        <source>[reminder] %1=%2 is not allowed (%3); ignored</source>
        <translation>[reminder] %1=%2 is not allowed (%3); ignored</translation>
    </message>
    <message>
        <source>, using %1</source>
        <translation>, using %1</translation>
    </message>
    <message>
        <source>a break of %1 minutes</source>
        <translation>a break of %1 minutes</translation>
    </message>
    <message>
        <source>an interval of %1 minutes</source>
        <translation>an interval of %1 minutes</translation>
    </message>
    <message>
        <source>the break must be shorter than the interval, not %1 with %2</source>
        <translation>the break must be shorter than the interval, not %1 with %2</translation>
    </message>
    <message>
        <source>[reminder] break_minutes=%1 is not shorter than interval_minutes=%2; using the defaults, %3 and %4</source>
        <translation>[reminder] break_minutes=%1 is not shorter than interval_minutes=%2; using the defaults, %3 and %4</translation>
    </message>
    <message>
        <source>a link to nothing</source>
        <translation>a link to nothing</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>cannot be read (%1)</translation>
    </message>
    <message>
        <source>not a file</source>
        <translation>not a file</translation>
    </message>
    <message>
        <source>larger than 1 MiB (%1 bytes), so no settings file</source>
        <translation>larger than 1 MiB (%1 bytes), so no settings file</translation>
    </message>
    <message>
        <source>not UTF-8 text (UTF-16?)</source>
        <translation>not UTF-8 text (UTF-16?)</translation>
    </message>
    <message>
        <source>the history %1 cannot be read</source>
        <translation>the history %1 cannot be read</translation>
    </message>
    <message>
        <source>no history at %1 yet; history=true records the breaks</source>
        <translation>no history at %1 yet; history=true records the breaks</translation>
    </message>
    <message>
        <source>%1; the settings stay as they were</source>
        <translation>%1; the settings stay as they were</translation>
    </message>
    <message>
        <source>the session bus (%1) did not answer within %2 s; going on without it: no accessibility, no StatusNotifierItem tray icon (an XEmbed tray still works), no notices before a break, no screen lock or GNOME idle monitor watched</source>
        <translation>the session bus (%1) did not answer within %2 s; going on without it: no accessibility, no StatusNotifierItem tray icon (an XEmbed tray still works), no notices before a break, no screen lock or GNOME idle monitor watched</translation>
    </message>
    <message>
        <source>the system bus (%1) did not answer within %2 s; sleep and resume are not watched</source>
        <translation>the system bus (%1) did not answer within %2 s; sleep and resume are not watched</translation>
    </message>
    <message>
        <source>the window manager did not show the break full screen; it is shown as a window over the primary screen instead</source>
        <translation>the window manager did not show the break full screen; it is shown as a window over the primary screen instead</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>error</translation>
    </message>
    <message>
        <source>cannot open the display (%1); set DISPLAY to a running X server</source>
        <translation>cannot open the display (%1); set DISPLAY to a running X server</translation>
    </message>
    <message>
        <source>DISPLAY is not set</source>
        <translation>DISPLAY is not set</translation>
    </message>
    <message>
        <source>no X server answers</source>
        <translation>no X server answers</translation>
    </message>
    <message>
        <source>cannot start the platform plugin</source>
        <translation>cannot start the platform plugin</translation>
    </message>
    <message>
        <source>the window system ended the program</source>
        <translation>the window system ended the program</translation>
    </message>
    <message>
        <source>lost the connection to the display (%1)</source>
        <translation>lost the connection to the display (%1)</translation>
    </message>
    <message>
        <source>lost the connection to the display (the X server went away)</source>
        <translation>lost the connection to the display (the X server went away)</translation>
    </message>
    <message>
        <source>cannot tell where this program&apos;s file is (moved or deleted?); no autostart entry written</source>
        <translation>cannot tell where this program&apos;s file is (moved or deleted?); no autostart entry written</translation>
    </message>
    <message>
        <source>cannot name %1 in an autostart entry: the path is not UTF-8 text</source>
        <translation>cannot name %1 in an autostart entry: the path is not UTF-8 text</translation>
    </message>
    <message>
        <source>cannot name %1 in an autostart entry: the path has a control character (a newline, tab or the like)</source>
        <translation>cannot name %1 in an autostart entry: the path has a control character (a newline, tab or the like)</translation>
    </message>
    <message>
        <source>cannot name %1 in an autostart entry: the path has a &apos;%&apos;, and desktops built on GLib do not start such an entry</source>
        <translation>cannot name %1 in an autostart entry: the path has a &apos;%&apos;, and desktops built on GLib do not start such an entry</translation>
    </message>
    <message>
        <source>removed %1</source>
        <translation>removed %1</translation>
    </message>
    <message>
        <source>no autostart entry at %1; nothing to remove</source>
        <translation>no autostart entry at %1; nothing to remove</translation>
    </message>
    <message>
        <source>cannot remove %1: %2</source>
        <translation>cannot remove %1: %2</translation>
    </message>
    <message>
        <source>cannot create the folder %1: %2</source>
        <translation>cannot create the folder %1: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>wrote %1</source>
        <translation>wrote %1</translation>
    </message>
    <message>
        <source>ended by</source>
        <translation>ended by</translation>
    </message>
    <message>
        <source>, left unset</source>
        <translation>, left unset</translation>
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
    <name>Settings</name>
    <message>
        <source>true or false</source>
        <translation>true or false</translation>
    </message>
    <message>
        <source>0 (off) or %1</source>
        <translation>0 (off) or %1</translation>
    </message>
    <message>
        <source>minutes from one break to the next</source>
        <translation>minutes from one break to the next</translation>
    </message>
    <message>
        <source>minutes a break lasts, shorter than the interval</source>
        <translation>minutes a break lasts, shorter than the interval</translation>
    </message>
    <message>
        <source>a notice this many seconds before each break</source>
        <translation>a notice this many seconds before each break</translation>
    </message>
    <message>
        <source>this many minutes away (idle, locked, asleep) count as a break</source>
        <translation>this many minutes away (idle, locked, asleep) count as a break</translation>
    </message>
    <message>
        <source>minutes a postponed break comes later</source>
        <translation>minutes a postponed break comes later</translation>
    </message>
    <message>
        <source>the tray icon has a menu: a break now, postpone, skip, pause</source>
        <translation>the tray icon has a menu: a break now, postpone, skip, pause</translation>
    </message>
    <message>
        <source>a break that falls due while a window is full screen or do-not-disturb is on waits until neither is</source>
        <translation>a break that falls due while a window is full screen or do-not-disturb is on waits until neither is</translation>
    </message>
    <message>
        <source>a break that falls due while a program records from a microphone waits until the call ends</source>
        <translation>a break that falls due while a program records from a microphone waits until the call ends</translation>
    </message>
    <message>
        <source>a held break opens anyway after waiting this many minutes</source>
        <translation>a held break opens anyway after waiting this many minutes</translation>
    </message>
    <message>
        <source>each break and how it went is recorded in history.csv; pauzio --history sums it up</source>
        <translation>each break and how it went is recorded in history.csv; pauzio --history sums it up</translation>
    </message>
    <message>
        <source>a short break for the eyes every this many minutes between the long ones</source>
        <translation>a short break for the eyes every this many minutes between the long ones</translation>
    </message>
    <message>
        <source>seconds a short break lasts</source>
        <translation>seconds a short break lasts</translation>
    </message>
    <message>
        <source>a break covers every monitor, not only the primary one</source>
        <translation>a break covers every monitor, not only the primary one</translation>
    </message>
    <message>
        <source>music and videos that play are paused for a break and play again after it</source>
        <translation>music and videos that play are paused for a break and play again after it</translation>
    </message>
    <message>
        <source>breaks run to their end: no Escape, no skip, and only strict_postpones postpones in a row</source>
        <translation>breaks run to their end: no Escape, no skip, and only strict_postpones postpones in a row</translation>
    </message>
    <message>
        <source>with strict, how many times in a row a break can be postponed</source>
        <translation>with strict, how many times in a row a break can be postponed</translation>
    </message>
    <message>
        <source>a whole number from %1 to %2</source>
        <translation>a whole number from %1 to %2</translation>
    </message>
    <message>
        <source>the language of every text, the main window and the break included; unset: the desktop&apos;s, with the main window, the tray tip and the break in Chinese</source>
        <translation>the language of every text, the main window and the break included; unset: the desktop&apos;s, with the main window, the tray tip and the break in Chinese</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 or %2</translation>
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
    <name>Status</name>
    <message>
        <source>stopped</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>next break at %1</source>
        <translation>next break at %1</translation>
    </message>
    <message>
        <source>next break at %1 (postponed)</source>
        <translation>next break at %1 (postponed)</translation>
    </message>
    <message>
        <source>a break waits until the call ends</source>
        <translation>a break waits until the call ends</translation>
    </message>
    <message>
        <source>a break waits until the presentation ends</source>
        <translation>a break waits until the presentation ends</translation>
    </message>
    <message>
        <source>paused until %1</source>
        <translation>paused until %1</translation>
    </message>
    <message>
        <source>%1; short break at %2</source>
        <translation>%1; short break at %2</translation>
    </message>
</context>
<context>
    <name>Steering</name>
    <message>
        <source>strict mode is on: a break cannot be skipped</source>
        <translation>strict mode is on: a break cannot be skipped</translation>
    </message>
    <message>
        <source>strict mode is on: a break cannot be postponed</source>
        <translation>strict mode is on: a break cannot be postponed</translation>
    </message>
    <message numerus="yes">
        <source>strict mode is on: this break has been postponed %n time(s) in a row, as often as strict_postpones allows</source>
        <translation>
            <numerusform>strict mode is on: this break has been postponed %n time in a row, as often as strict_postpones allows</numerusform>
            <numerusform>strict mode is on: this break has been postponed %n times in a row, as often as strict_postpones allows</numerusform>
        </translation>
    </message>
    <message>
        <source>short break postponed; %1</source>
        <translation>short break postponed; %1</translation>
    </message>
    <message>
        <source>short break skipped; %1</source>
        <translation>short break skipped; %1</translation>
    </message>
    <message>
        <source>the reminder is %1: there is no break to postpone</source>
        <translation>the reminder is %1: there is no break to postpone</translation>
    </message>
    <message>
        <source>the reminder is %1: there is no break to skip</source>
        <translation>the reminder is %1: there is no break to skip</translation>
    </message>
    <message>
        <source>skipped; %1</source>
        <translation>skipped; %1</translation>
    </message>
    <message>
        <source>the reminder is stopped: there is no window to take a break in</source>
        <translation>the reminder is stopped: there is no window to take a break in</translation>
    </message>
    <message>
        <source>a break is up already</source>
        <translation>a break is up already</translation>
    </message>
    <message>
        <source>a break opens now</source>
        <translation>a break opens now</translation>
    </message>
    <message>
        <source>the reminder is stopped: there is nothing to pause</source>
        <translation>the reminder is stopped: there is nothing to pause</translation>
    </message>
    <message>
        <source>the reminder is %1: there is no pause to end</source>
        <translation>the reminder is %1: there is no pause to end</translation>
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
