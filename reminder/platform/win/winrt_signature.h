// The interface identifier of an instance of a parameterized WinRT
// interface (IAsyncOperation<T>, IVectorView<T>), derived as the WinRT type
// system derives it from the instance's signature: a name-based UUID
// (version 5, SHA-1) in WinRT's own namespace. The system's headers carry
// only the instances Windows itself uses; the media session's are made
// here, with the media session's own identifiers. Plain C++, so that the
// derivation is tested on every platform.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace reminder::platform::detail {

// Laid out as Windows' GUID.
struct InterfaceId {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0, data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    constexpr bool operator==(const InterfaceId&) const = default;
};

// The identifier of the instance with this signature, e.g.
// "pinterface({9fc2b0bb-e446-44e2-aa61-9cab8f636af2};b1)" for
// IAsyncOperation<Boolean>.
InterfaceId parameterizedInterfaceId(const std::string& signature);

// The same written as in a signature: lower case in braces.
std::string signatureText(const InterfaceId& id);

// The signature of a generic interface (its identifier, as in a
// signature) instantiated for a runtime class whose default interface is
// `defaultInterface`.
std::string instanceSignature(const std::string& generic, const std::string& runtimeClass,
                              const InterfaceId& defaultInterface);

// The generic interfaces the media session uses.
inline constexpr char kAsyncOperation[] = "{9fc2b0bb-e446-44e2-aa61-9cab8f636af2}";
inline constexpr char kVectorView[] = "{bbe1fa4c-b0e3-4583-baef-1f1b2e483e56}";

// The media session's runtime classes and their default interfaces.
inline constexpr char kSessionManagerClass[] = "Windows.Media.Control.GlobalSystemMediaTransportControlsSessionManager";
inline constexpr InterfaceId kSessionManagerId{
    0xcace8eac, 0xe86e, 0x504a, {0xab, 0x31, 0x5f, 0xf8, 0xff, 0x1b, 0xce, 0x49}};
inline constexpr char kSessionClass[] = "Windows.Media.Control.GlobalSystemMediaTransportControlsSession";
inline constexpr InterfaceId kSessionId{0x7148c835, 0x9b14, 0x5ae2, {0xab, 0x85, 0xdc, 0x9b, 0x1c, 0x14, 0xe1, 0xa8}};

// IAsyncOperation<GlobalSystemMediaTransportControlsSessionManager>, what
// the manager is requested with, and
// IVectorView<GlobalSystemMediaTransportControlsSession>, its sessions.
InterfaceId sessionManagerOperationId();
InterfaceId sessionsViewId();

}  // namespace reminder::platform::detail
