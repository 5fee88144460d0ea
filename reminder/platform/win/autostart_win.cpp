// The current user's Run key: Windows starts every program named there at
// login.
#include <windows.h>

#include <string>

#include "../autostart.h"

namespace reminder::platform {
namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr wchar_t kValueName[] = L"Pauzio";

std::string narrow(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string result(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, result.data(), size, nullptr, nullptr);
    return result;
}

}  // namespace

AutostartResult setAutostart(bool on) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return {false, "cannot open HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"};
    AutostartResult result;
    if (on) {
        std::wstring exe(MAX_PATH, L'\0');
        DWORD length = 0;
        while ((length = GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()))) >= exe.size())
            exe.resize(exe.size() * 2);
        exe.resize(length);
        const std::wstring command = L"\"" + exe + L"\" --start --hidden";
        const auto bytes = static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t));
        const bool ok = RegSetValueExW(key, kValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                                       bytes) == ERROR_SUCCESS;
        result = {ok, ok ? "Pauzio starts at login: " + narrow(command) : "cannot write the Run key's Pauzio value"};
    } else {
        const LSTATUS status = RegDeleteValueW(key, kValueName);
        if (status == ERROR_FILE_NOT_FOUND)
            result = {true, "no Pauzio value in the Run key; nothing to remove"};
        else if (status == ERROR_SUCCESS)
            result = {true, "Pauzio no longer starts at login"};
        else
            result = {false, "cannot remove the Run key's Pauzio value"};
    }
    RegCloseKey(key);
    return result;
}

bool autostartEnabled() {
    return RegGetValueW(HKEY_CURRENT_USER, kRunKey, kValueName, RRF_RT_REG_SZ, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

}  // namespace reminder::platform
