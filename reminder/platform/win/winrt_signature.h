// The interface identifier of an instance of a parameterized WinRT
// interface (IAsyncOperation<T>, IVectorView<T>), derived as the WinRT type
// system derives it from the instance's signature: a name-based UUID
// (version 5, SHA-1) in WinRT's own namespace. The system's headers carry
// only the instances Windows itself uses; the media session's are made
// here. Plain C++, so that the derivation is tested on every platform.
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

}  // namespace reminder::platform::detail
