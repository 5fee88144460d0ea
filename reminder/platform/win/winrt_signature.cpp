// A version 5 UUID: the SHA-1 of the namespace's sixteen bytes (in network
// order) and the signature in UTF-8, its first sixteen bytes with the
// version and the variant set.
#include "winrt_signature.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <cstdio>

namespace reminder::platform::detail {
namespace {

// {11f47ad5-7b73-42c0-abae-878b1e16adee}, WinRT's namespace for these.
constexpr std::uint8_t kNamespace[16] = {0x11, 0xf4, 0x7a, 0xd5, 0x7b, 0x73, 0x42, 0xc0,
                                         0xab, 0xae, 0x87, 0x8b, 0x1e, 0x16, 0xad, 0xee};

}  // namespace

InterfaceId parameterizedInterfaceId(const std::string& signature) {
    QCryptographicHash sha1(QCryptographicHash::Sha1);
    sha1.addData(QByteArrayView(reinterpret_cast<const char*>(kNamespace), sizeof kNamespace));
    sha1.addData(QByteArrayView(signature.data(), static_cast<qsizetype>(signature.size())));
    const QByteArray hash = sha1.result();
    std::uint8_t b[16];
    for (int i = 0; i < 16; ++i) b[i] = static_cast<std::uint8_t>(hash[i]);
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0f) | 0x50);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3f) | 0x80);
    InterfaceId id;
    id.data1 = std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
    id.data2 = static_cast<std::uint16_t>(b[4] << 8 | b[5]);
    id.data3 = static_cast<std::uint16_t>(b[6] << 8 | b[7]);
    for (int i = 0; i < 8; ++i) id.data4[i] = b[8 + i];
    return id;
}

std::string signatureText(const InterfaceId& id) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", unsigned(id.data1),
                  unsigned(id.data2), unsigned(id.data3), id.data4[0], id.data4[1], id.data4[2], id.data4[3],
                  id.data4[4], id.data4[5], id.data4[6], id.data4[7]);
    return text;
}

std::string instanceSignature(const std::string& generic, const std::string& runtimeClass,
                              const InterfaceId& defaultInterface) {
    return "pinterface(" + generic + ";rc(" + runtimeClass + ";" + signatureText(defaultInterface) + "))";
}

InterfaceId sessionManagerOperationId() {
    return parameterizedInterfaceId(instanceSignature(kAsyncOperation, kSessionManagerClass, kSessionManagerId));
}

InterfaceId sessionsViewId() {
    return parameterizedInterfaceId(instanceSignature(kVectorView, kSessionClass, kSessionId));
}

}  // namespace reminder::platform::detail
