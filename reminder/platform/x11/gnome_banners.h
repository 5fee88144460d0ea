// GNOME's do-not-disturb: banners turned off in org.gnome.desktop.notifications
// (show-banners false), read through GSettings. Kept apart from Qt: GLib's
// headers and Qt's keywords do not mix.
#pragma once

namespace reminder::platform::gnome {

// GNOME's notification settings, open while this exists (nothing where
// the schema is not installed).
class NotificationSettings {
public:
    NotificationSettings();
    ~NotificationSettings();
    NotificationSettings(const NotificationSettings&) = delete;
    NotificationSettings& operator=(const NotificationSettings&) = delete;

    // Banners off: GNOME's do-not-disturb. Read afresh at each call.
    bool bannersOff() const;

private:
    void* m_settings = nullptr;  // a GSettings
};

}  // namespace reminder::platform::gnome
