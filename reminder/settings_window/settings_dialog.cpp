#include "settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

#include "history_chart.h"
#include "history_file.h"
#include "platform/paths.h"
#include "texts.h"

namespace reminder::detail {
namespace {

QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A text of the window in the language in use.
QString translated(const char* source) { return q(translate("SettingsWindow", source)); }

// What each key does, in the program's words; a key without them shows its
// line of help.
struct Wording {
    std::string_view key;
    const char* label;
};
constexpr Wording kWordings[] = {
    {"interval_minutes", PAUZIO_TEXT("SettingsWindow", "每隔多久休息一次")},
    {"break_minutes", PAUZIO_TEXT("SettingsWindow", "每次休息多久")},
    {"notice_seconds", PAUZIO_TEXT("SettingsWindow", "休息前多久提醒")},
    {"away_minutes", PAUZIO_TEXT("SettingsWindow", "离开多久算作休息")},
    {"all_screens", PAUZIO_TEXT("SettingsWindow", "休息时遮住所有显示器")},
    {"postpone_minutes", PAUZIO_TEXT("SettingsWindow", "推迟一次休息多久")},
    {"tray_menu", PAUZIO_TEXT("SettingsWindow", "托盘图标的右键菜单")},
    {"hold_while_fullscreen", PAUZIO_TEXT("SettingsWindow", "全屏演示或勿扰时推迟休息")},
    {"hold_limit_minutes", PAUZIO_TEXT("SettingsWindow", "休息最多等多久")},
    {"hold_while_in_call", PAUZIO_TEXT("SettingsWindow", "通话中推迟休息")},
    {"pause_media", PAUZIO_TEXT("SettingsWindow", "休息时暂停音乐和视频")},
    {"history", PAUZIO_TEXT("SettingsWindow", "记录每次休息")},
    {"strict", PAUZIO_TEXT("SettingsWindow", "严格模式：不能跳过休息")},
    {"strict_postpones", PAUZIO_TEXT("SettingsWindow", "严格时最多连续推迟")},
    {"short_interval_minutes", PAUZIO_TEXT("SettingsWindow", "每隔多久短休息一次")},
    {"short_seconds", PAUZIO_TEXT("SettingsWindow", "每次短休息多久")},
    {"language", PAUZIO_TEXT("SettingsWindow", "界面语言")},
};

QString labelFor(const SettingKey& key) {
    for (const Wording& w : kWordings)
        if (w.key == key.name) return translated(w.label);
    return q(translate("Settings", key.help.data()));
}

QString unitWord(const SettingKey& key) {
    if (key.unit == "seconds") return q(translate("SettingsWindow", "秒"));
    if (key.unit == "minutes") return q(translate("SettingsWindow", "分钟"));
    return key.unit == "times" ? q(translate("SettingsWindow", "次")) : q(key.unit);
}

// What the window calls each of a choice's words; a word it has no name
// for is shown as it is written.
QString choiceName(const SettingKey& key, const std::string& word) {
    if (word.empty()) return q(translate("SettingsWindow", "跟随系统"));
    if (word == "system") return q(translate("SettingsWindow", "跟随系统，主窗口和休息也是"));
    // A language is named in itself, so that a person who cannot read the
    // window's language still finds their own.
    if (key.text == &Schedule::language && word == "en") return QStringLiteral("English");
    if (key.text == &Schedule::language && word == "zh_CN") return QStringLiteral("中文");
    return q(word);
}

// A whole number in min..max, or 0 for off: what lies between 0 and min is
// never taken (typed, it becomes min; stepped over, it is skipped).
class OffOrRangeSpinBox final : public QSpinBox {
public:
    explicit OffOrRangeSpinBox(int lowest) : m_lowest(lowest) {}

    QValidator::State validate(QString& text, int& pos) const override {
        const QValidator::State state = QSpinBox::validate(text, pos);
        if (state != QValidator::Acceptable) return state;
        // Intermediate rather than Invalid lets typing go on: with a lowest value of 5, "3" may
        // still become "30".
        return inGap(valueFromText(text)) ? QValidator::Intermediate : state;
    }
    void fixup(QString& text) const override {
        QSpinBox::fixup(text);
        // textFromValue gives the bare number, so the suffix is added to match the field's usual
        // text.
        if (inGap(valueFromText(text))) text = textFromValue(m_lowest) + suffix();
    }
    void stepBy(int steps) override {
        const int target = value() + steps * singleStep();
        // With a lowest value of 5, one step down from 5 aims at 4 and lands on 0, and one step up
        // from 0 aims at 1 and lands on 5. Targets outside the range are left to setValue, which
        // clamps them.
        setValue(inGap(target) ? (steps > 0 ? m_lowest : 0) : target);
        selectAll();
    }

private:
    // Empty when the lowest value is 1, as for away_minutes: such a field then behaves like a
    // plain spin box.
    bool inGap(int value) const { return value > 0 && value < m_lowest; }
    int m_lowest;
};

}  // namespace

SettingsDialog::SettingsDialog(SettingsWindowHooks hooks) : m_hooks(std::move(hooks)), m_shown(valuesInFiles()) {
    setObjectName(QStringLiteral("settingsWindow"));
    setWindowTitle(q(translate("SettingsWindow", "Pauzio 设置")));
    // Two columns, the numbers and the switches, so that every key fits a
    // small or scaled screen; Tab goes down the first, then the second.
    auto* numbers = new QFormLayout;
    auto* switches = new QVBoxLayout;
    std::vector<QWidget*> numberFields, switchFields;
    for (const SettingKey& key : settingKeys()) {
        QWidget* field = fieldFor(key);
        field->setObjectName(q(key.name));
        m_fields.emplace_back(&key, field);
        if (key.kind == SettingKey::Kind::flag) {
            switches->addWidget(field);
            switchFields.push_back(field);
        } else {
            numbers->addRow(labelFor(key), field);
            numberFields.push_back(field);
        }
    }
    m_autostart = new QCheckBox(q(translate("SettingsWindow", "登录后自动启动")));
    m_autostart->setObjectName(QStringLiteral("autostart"));
    m_autostart->setChecked(m_shown.autostart);
    switches->addWidget(m_autostart);
    switches->addStretch();
    switchFields.push_back(m_autostart);
    std::vector<QWidget*> order = numberFields;
    order.insert(order.end(), switchFields.begin(), switchFields.end());
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    auto* form = new QHBoxLayout;
    form->addLayout(numbers);
    form->addSpacing(12);
    form->addLayout(switches);

    // The history's chart, while the history is kept (or about to be).
    auto* history = new HistoryPanel(readHistory(platform::historyFile()).value_or(std::string()),
                                     localDate(std::chrono::system_clock::now()));
    history->setVisible(m_shown.schedule.history);
    for (const auto& [key, field] : m_fields)
        if (key->name == "history")
            connect(static_cast<QCheckBox*>(field), &QCheckBox::toggled, history, &QWidget::setVisible);

    m_reminderLine = new QLabel;
    m_reminderLine->setObjectName(QStringLiteral("reminderLine"));
    m_message = new QLabel;
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: #b00000"));
    m_message->hide();

    auto* buttons = new QDialogButtonBox;
    m_save = buttons->addButton(q(translate("SettingsWindow", "保存")), QDialogButtonBox::AcceptRole);
    buttons->addButton(q(translate("SettingsWindow", "取消")), QDialogButtonBox::RejectRole);
    m_save->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* fields = new QWidget;
    fields->setLayout(form);
    form->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("fields"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The fields take the keyboard, in their order; the area itself never.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(fields);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(history);
    layout->addWidget(m_reminderLine);
    layout->addWidget(m_message);
    layout->addWidget(buttons);
    // As large as what it holds, and no larger.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    refreshReminderLine();
    checkLengths();
    // A long message wraps within the window's width instead of widening it.
    m_message->setMaximumWidth(form->sizeHint().width());
    for (QCheckBox* box : findChildren<QCheckBox*>()) box->installEventFilter(this);
    for (QComboBox* box : findChildren<QComboBox*>()) box->installEventFilter(this);
    fitFields(scroll, fields);
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return QDialog::eventFilter(watched, event);
    // The box never sees the key, so neither its press nor its release
    // flips it; the press does what Enter does in any field.
    if (event->type() == QEvent::KeyPress) keyPressEvent(key);
    return true;
}

void SettingsDialog::fitFields(QScrollArea* scroll, QWidget* fields) {
    // Every field at once where the screen has room; on a screen too low
    // for them (a small one, scaled) they scroll, and the window with its
    // buttons stays whole on it. The window manager's frame is not known
    // before the window is shown: three lines of text are kept for it.
    const QSize wanted = fields->sizeHint();
    const int around = layout()->sizeHint().height() - scroll->sizeHint().height() + 3 * fontMetrics().height();
    const int room = screen()->availableGeometry().height() - around;
    const bool scrolls = wanted.height() > room;
    const int bar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    scroll->setFixedSize(wanted.width() + bar, scrolls ? std::max(room, fontMetrics().height() * 4) : wanted.height());
}

QWidget* SettingsDialog::fieldFor(const SettingKey& key) {
    const int value = valueIn(m_shown.schedule, key);
    if (key.kind == SettingKey::Kind::flag) {
        auto* box = new QCheckBox(labelFor(key));
        box->setChecked(value != 0);
        return box;
    }
    if (key.kind == SettingKey::Kind::choice) {
        // Each word's place in the list is its value. "system" is offered
        // only where a file already says it: "follow the system" is unset.
        auto* box = new QComboBox;
        const std::vector<std::string> words = key.choices();
        for (std::size_t i = 0; i < words.size(); ++i)
            if (words[i] != "system" || static_cast<int>(i) == value)
                box->addItem(choiceName(key, words[i]), static_cast<int>(i));
        box->setCurrentIndex(std::max(0, box->findData(value)));
        return box;
    }
    QSpinBox* spin = key.zeroTurnsOff ? new OffOrRangeSpinBox(key.min) : new QSpinBox;
    spin->setRange(key.zeroTurnsOff ? 0 : key.min, key.max);
    if (key.zeroTurnsOff) spin->setSpecialValueText(q(translate("SettingsWindow", "关闭")));
    spin->setSuffix(QLatin1Char(' ') + unitWord(key));
    spin->setToolTip(q(key.zeroTurnsOff ? translate("SettingsWindow", "%1 到 %2 %3，0 为关闭")
                                        : translate("SettingsWindow", "%1 到 %2 %3"))
                         .arg(key.min)
                         .arg(key.max)
                         .arg(unitWord(key)));
    // Values count once typed in full (Enter, Tab), not at each keystroke.
    spin->setKeyboardTracking(false);
    spin->setValue(value);
    connect(spin, &QSpinBox::valueChanged, this, [this] { checkLengths(); });
    return spin;
}

int SettingsDialog::fieldValue(const SettingKey& key, const QWidget* field) {
    switch (key.kind) {
        case SettingKey::Kind::flag:
            return static_cast<const QCheckBox*>(field)->isChecked();
        case SettingKey::Kind::choice:
            return static_cast<const QComboBox*>(field)->currentData().toInt();
        case SettingKey::Kind::number:
            break;
    }
    return static_cast<const QSpinBox*>(field)->value();
}

SettingsValues SettingsDialog::chosen() const {
    SettingsValues values{m_shown.schedule, m_autostart->isChecked()};
    for (const auto& [key, field] : m_fields) setIn(values.schedule, *key, fieldValue(*key, field));
    return values;
}

bool SettingsDialog::edited() const {
    const SettingsValues values = chosen();
    return values.schedule != m_shown.schedule || values.autostart != m_shown.autostart;
}

void SettingsDialog::refreshReminderLine() {
    // The hook is optional; without it the label stays hidden.
    m_reminderLine->setVisible(bool(m_hooks.reminderLine));
    if (m_hooks.reminderLine) m_reminderLine->setText(QString::fromStdString(m_hooks.reminderLine()));
}

void SettingsDialog::checkLengths() {
    const Schedule& s = chosen().schedule;
    const bool fits = s.breakMinutes < s.intervalMinutes;
    m_save->setEnabled(fits);
    tell(fits ? QString() : q(translate("SettingsWindow", "休息时间要比间隔短")));
}

void SettingsDialog::tell(const QString& message) {
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
}

void SettingsDialog::accept() {
    const SettingsValues values = chosen();
    // Kept open with every value as it is when saving fails.
    if (const std::string error = saveValues(m_shown, values); !error.empty()) {
        tell(QString::fromStdString(error));
        return;
    }
    // Updated only after success, so another try after a failure still compares with the values
    // last loaded or saved.
    m_shown = values;
    QDialog::accept();
}

}  // namespace reminder::detail
