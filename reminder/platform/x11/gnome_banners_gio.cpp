// GNOME's show-banners through GIO's GSettings, which reads dconf's
// database itself (no call to any service): only the schema's presence is
// asked first, since GSettings aborts on an unknown schema.
//
// GIO is opened only here, the first time GNOME's setting is asked for
// (a break held on GNOME), and not linked into the program: every other
// start and run does without it and the libraries it brings.
#include <dlfcn.h>
#include <gio/gio.h>

#include "gnome_banners.h"

namespace reminder::platform::gnome {
namespace {

constexpr const char* kSchema = "org.gnome.desktop.notifications";
constexpr const char* kKey = "show-banners";

// The few GIO functions used, found in the library once it is open.
struct Gio {
    decltype(&g_settings_schema_source_get_default) sourceDefault = nullptr;
    decltype(&g_settings_schema_source_lookup) lookup = nullptr;
    decltype(&g_settings_schema_has_key) hasKey = nullptr;
    decltype(&g_settings_schema_unref) schemaUnref = nullptr;
    decltype(&g_settings_new_full) settingsNew = nullptr;
    decltype(&g_settings_get_boolean) getBoolean = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
};

template <typename F>
bool find(void* library, F& function, const char* name) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// Null where GIO cannot be opened: then GNOME's setting counts as not set.
const Gio* gio() {
    static const Gio* const loaded = []() -> const Gio* {
        void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        static Gio g;
        const bool all = find(library, g.sourceDefault, "g_settings_schema_source_get_default") &&
                         find(library, g.lookup, "g_settings_schema_source_lookup") &&
                         find(library, g.hasKey, "g_settings_schema_has_key") &&
                         find(library, g.schemaUnref, "g_settings_schema_unref") &&
                         find(library, g.settingsNew, "g_settings_new_full") &&
                         find(library, g.getBoolean, "g_settings_get_boolean") &&
                         find(library, g.objectUnref, "g_object_unref");
        // The library stays open: GSettings keeps threads and types of its own.
        return all ? &g : nullptr;
    }();
    return loaded;
}

}  // namespace

NotificationSettings::NotificationSettings() {
    const Gio* g = gio();
    if (!g) return;
    GSettingsSchemaSource* source = g->sourceDefault();
    if (!source) return;
    GSettingsSchema* schema = g->lookup(source, kSchema, TRUE);
    if (!schema) return;
    if (g->hasKey(schema, kKey)) m_settings = g->settingsNew(schema, nullptr, nullptr);
    g->schemaUnref(schema);
}

NotificationSettings::~NotificationSettings() {
    if (m_settings) gio()->objectUnref(m_settings);
}

bool NotificationSettings::bannersOff() const {
    return m_settings && !gio()->getBoolean(static_cast<GSettings*>(m_settings), kKey);
}

}  // namespace reminder::platform::gnome
