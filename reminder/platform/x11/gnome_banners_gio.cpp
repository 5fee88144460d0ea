// GNOME's show-banners through GIO's GSettings, which reads dconf's
// database itself (no call to any service): only the schema's presence is
// asked first, since GSettings aborts on an unknown schema.
#include <gio/gio.h>

#include "gnome_banners.h"

namespace reminder::platform::gnome {
namespace {

constexpr const char* kSchema = "org.gnome.desktop.notifications";
constexpr const char* kKey = "show-banners";

}  // namespace

NotificationSettings::NotificationSettings() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, kSchema, TRUE);
    if (!schema) return;
    if (g_settings_schema_has_key(schema, kKey)) m_settings = g_settings_new_full(schema, nullptr, nullptr);
    g_settings_schema_unref(schema);
}

NotificationSettings::~NotificationSettings() {
    if (m_settings) g_object_unref(m_settings);
}

bool NotificationSettings::bannersOff() const {
    return m_settings && !g_settings_get_boolean(static_cast<GSettings*>(m_settings), kKey);
}

}  // namespace reminder::platform::gnome
