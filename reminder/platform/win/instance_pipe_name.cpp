// The pipe's name and who may open it: one name per user and session, so
// that a copy in another session (or of another user on the same machine)
// is never reached, and a DACL with this user alone, so that no other
// account can open a pipe of that name either.
#include "instance_pipe.h"
// After windows.h, which it needs.
#include <sddl.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace reminder::win {
namespace {

// A process's user as an SID string ("S-1-5-21-..."); empty if unknown.
std::wstring userSidOf(HANDLE process) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    std::wstring text;
    LPWSTR sid = nullptr;
    if (size && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
        text = sid;
        LocalFree(sid);
    }
    CloseHandle(token);
    return text;
}

std::wstring userSid() { return userSidOf(GetCurrentProcess()); }

// FNV-1a: the SID is long and its parts are no secret; the name only has
// to tell users apart.
std::uint64_t hashOf(const std::wstring& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (wchar_t c : text) {
        hash ^= static_cast<std::uint64_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

std::wstring pipeName() {
    const std::wstring sid = userSid();
    if (sid.empty()) return {};
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    wchar_t name[96];
    std::swprintf(name, sizeof name / sizeof name[0], L"\\\\.\\pipe\\pauzio-%lu-%016llx",
                  static_cast<unsigned long>(session), static_cast<unsigned long long>(hashOf(sid)));
    return name;
}

PSECURITY_DESCRIPTOR ownerOnly() {
    const std::wstring sid = userSid();
    if (sid.empty()) return nullptr;
    // A protected DACL: nothing inherited, full access for the user alone.
    const std::wstring sddl = L"D:P(A;;GA;;;" + sid + L")";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        return nullptr;
    return descriptor;
}

bool servedByThisUser(HANDLE pipe) {
    ULONG server = 0;
    DWORD serverSession = 0, session = 0;
    if (!GetNamedPipeServerProcessId(pipe, &server) || !ProcessIdToSessionId(server, &serverSession) ||
        !ProcessIdToSessionId(GetCurrentProcessId(), &session) || serverSession != session)
        return false;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, server);
    if (!process) return false;
    const std::wstring sid = userSidOf(process);
    CloseHandle(process);
    return !sid.empty() && sid == userSid();
}

void printLine(std::FILE* stream, const std::string& line) {
    std::fprintf(stream, "%s\n", line.c_str());
    std::fflush(stream);
}

}  // namespace reminder::win
