#include "jpeg_decoder.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>

namespace rt::detail {
namespace {

// libjpeg's default error manager ends the process; this one jumps back.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
    bool warned = false;
};

[[noreturn]] void onError(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(errors->escape, 1);
}

void onMessage(j_common_ptr cinfo, int level) {
    // Level -1 is a corrupt-data warning, which libjpeg raises for a picture
    // that is cut short: that counts as undecodable, not as half a picture.
    if (level < 0) reinterpret_cast<ErrorManager*>(cinfo->err)->warned = true;
}

}  // namespace

QImage decodeJpeg(std::span<const unsigned char> bytes) {
    if (bytes.empty()) return {};

    jpeg_decompress_struct cinfo{};
    ErrorManager errors;
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;

    // Everything that must survive the longjmp lives outside this frame's
    // automatic variables that change after setjmp.
    QImage* volatile image = nullptr;
    if (setjmp(errors.escape)) {
        delete image;
        jpeg_destroy_decompress(&cinfo);
        return {};
    }

    jpeg_CreateDecompress(&cinfo, JPEG_LIB_VERSION, sizeof(cinfo));
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
#ifdef JCS_EXTENSIONS
    // libjpeg-turbo writes Qt's 32-bit layout (B, G, R, X in memory on
    // little-endian machines) itself: no conversion before the picture is
    // scaled and drawn.
    constexpr bool littleEndian = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
    cinfo.out_color_space = littleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    constexpr int components = 4;
    constexpr QImage::Format format = QImage::Format_RGB32;
#else
    cinfo.out_color_space = JCS_RGB;
    constexpr int components = 3;
    constexpr QImage::Format format = QImage::Format_RGB888;
#endif
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != components) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }

    image = new QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height), format);
    if (image->isNull()) {
        delete image;
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image->scanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);

    QImage result = errors.warned ? QImage() : std::move(*image);
    delete image;
    return result;
}

}  // namespace rt::detail
