// The settings window's widgets: a spin box, a check box or a list to
// choose from for each key of the settings table, autostart, the reminder's line and one line for what
// went wrong; 保存 (Enter) and 取消 (Escape).
#pragma once

#include <QDialog>
#include <utility>
#include <vector>

#include "settings_table.h"
#include "settings_values.h"
#include "settings_window.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace reminder::detail {

class SettingsDialog final : public QDialog {
public:
    explicit SettingsDialog(SettingsWindowHooks hooks);

    // Asks the hook for the reminder's line again.
    void refreshReminderLine();

    void accept() override;

    const SettingsWindowHooks& hooks() const { return m_hooks; }
    // Whether a value differs from what the files said when it opened.
    bool edited() const;

protected:
    // Enter on a check box or a list goes to the window (保存), as from any
    // other field: some platform themes make it press the box or open the
    // list instead.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* fieldFor(const SettingKey& key);
    static int fieldValue(const SettingKey& key, const QWidget* field);
    void fitFields(QScrollArea* scroll, QWidget* fields);
    SettingsValues chosen() const;
    // 保存 only while the break is shorter than the interval, with a line
    // that says why not.
    void checkLengths();
    void tell(const QString& message);

    SettingsWindowHooks m_hooks;
    SettingsValues m_shown;
    std::vector<std::pair<const SettingKey*, QWidget*>> m_fields;
    QCheckBox* m_autostart = nullptr;
    QLabel* m_reminderLine = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_save = nullptr;
};

}  // namespace reminder::detail
