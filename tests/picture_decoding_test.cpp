// The embedded icon and picture: their file layouts, and decoding them,
// including pictures that cannot be decoded.
#include <QtTest>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "embedded.h"
#include "ico.h"
#include "jpeg_decoder.h"

namespace {

// Builds the value from the highest byte down, shifting by eight bits each round, so the byte at
// `at` ends up lowest: 28 00 00 00 read as four bytes gives 40. The result holds 32 bits, so
// `bytes` is at most 4, and the caller keeps `at + bytes` within the span.
std::uint32_t le(std::span<const unsigned char> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// The other byte order, as JPEG stores its numbers: FF D8 gives 0xFFD8. Both bytes must lie within
// the span.
std::uint32_t be16(std::span<const unsigned char> b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }

// The JPEG's markers up to the start of scan, by code, with their payloads.
std::vector<std::pair<int, std::span<const unsigned char>>> markers(std::span<const unsigned char> jpeg) {
    std::vector<std::pair<int, std::span<const unsigned char>>> found;
    // Starts past the two bytes of the start-of-image marker, which has no length field and would
    // upset the walk.
    std::size_t at = 2;
    // A segment needs four bytes before its payload: FF, the code and a two-byte length. Anything
    // other than FF here ends the walk with what was found so far.
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const int code = jpeg[at + 1];
        // The length counts its own two bytes but not the marker's two. A length of 16 therefore
        // means 14 bytes of payload starting at `at + 4`, and the next segment 18 bytes on.
        const std::size_t length = be16(jpeg, at + 2);
        found.emplace_back(code, jpeg.subspan(at + 4, length - 2));
        // Entropy-coded data follows the start of scan and has no length to step over, so the walk
        // must stop here. scan() relies on this: if there is a start of scan, it is the last
        // entry.
        if (code == 0xDA) break;
        at += 2 + length;
    }
    return found;
}

// The entropy-coded data after the start of scan: the restart markers in
// their order, and where the end-of-image marker sits (npos if none).
struct Scan {
    // Numbers 0 to 7, already taken off their base code 0xD0.
    std::vector<int> restarts;
    std::size_t end = std::string::npos;
    // Markers met in the scan data that are neither a restart nor the end of image; a second scan
    // or a late table would show up here.
    int otherMarkers = 0;
};

// Finds where the data begins by pointer subtraction: the payloads from markers() are views into
// `jpeg` itself, so the start-of-scan payload's address less the start of `jpeg`, plus its size,
// is the offset of the first coded byte.
Scan scan(std::span<const unsigned char> jpeg) {
    Scan result;
    const auto all = markers(jpeg);
    // Without a start of scan the result keeps its defaults: no restarts and no end.
    if (all.empty() || all.back().first != 0xDA) return result;
    const auto& sos = all.back().second;
    for (std::size_t i = static_cast<std::size_t>(sos.data() - jpeg.data()) + sos.size(); i + 1 < jpeg.size(); ++i) {
        // In coded data FF 00 stands for a plain FF byte and is no marker. FF FF is fill: the next
        // round looks at the second FF, which may begin a real marker.
        if (jpeg[i] != 0xFF || jpeg[i + 1] == 0x00 || jpeg[i + 1] == 0xFF) continue;
        const int code = jpeg[i + 1];
        if (code >= 0xD0 && code <= 0xD7) {
            result.restarts.push_back(code - 0xD0);
        } else if (code == 0xD9) {
            // The position of the FF, not of the D9 after it, so an end marker that closes the
            // file lies at size - 2.
            result.end = i;
            break;
        } else {
            ++result.otherMarkers;
        }
    }
    return result;
}

// Returns the payload of the first segment with this code, as a view into `jpeg` that stays good
// after the temporary list is gone. An empty result serves the tests as "not there".
std::span<const unsigned char> marker(std::span<const unsigned char> jpeg, int code) {
    for (auto& [c, payload] : markers(jpeg))
        if (c == code) return payload;
    return {};
}

}  // namespace

class PictureDecodingTest : public QObject {
    Q_OBJECT

private slots:
    // The offsets chain without gaps. The images begin at 6 + 4 * 16 = 70, then 70 + 2216 = 2286,
    // 2286 + 1384 = 3670 and 3670 + 4264 = 7934; the last ends at 7934 + 1128 = 9062, the size of
    // the file.
    void iconDirectory_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("offset");
        QTest::addRow("32 x 32, 256 colours") << 0 << 32 << 8 << 2216 << 70;
        QTest::addRow("16 x 16, 256 colours") << 1 << 16 << 8 << 1384 << 2286;
        QTest::addRow("32 x 32, alpha") << 2 << 32 << 32 << 4264 << 3670;
        QTest::addRow("16 x 16, alpha") << 3 << 16 << 32 << 1128 << 7934;
    }

    void iconDirectory() {
        QFETCH(int, entry);
        QFETCH(int, size);
        QFETCH(int, bits);
        QFETCH(int, bytes);
        QFETCH(int, offset);
        const auto ico = assets::programIcon();
        QCOMPARE(ico.size(), std::size_t{9062});
        QCOMPARE(le(ico, 0, 2), 0u);  // reserved
        QCOMPARE(le(ico, 2, 2), 1u);  // an icon
        QCOMPARE(le(ico, 4, 2), 4u);  // four images
        // A six-byte header comes first, then 16 bytes per entry: entry 3 starts at 6 + 48 = 54.
        const std::size_t e = 6 + 16 * static_cast<std::size_t>(entry);
        QCOMPARE(int(ico[e]), size);
        QCOMPARE(int(ico[e + 1]), size);
        QCOMPARE(int(ico[e + 2]), 0);     // colour count
        QCOMPARE(int(ico[e + 3]), 0);     // reserved
        QCOMPARE(le(ico, e + 4, 2), 1u);  // planes
        QCOMPARE(int(le(ico, e + 6, 2)), bits);
        QCOMPARE(int(le(ico, e + 8, 4)), bytes);
        QCOMPARE(int(le(ico, e + 12, 4)), offset);
        // The image: a bitmap header, the palette of an 8-bit image, the
        // colour rows and the AND mask, filling the entry's bytes exactly.
        const auto dib = ico.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(bytes));
        QCOMPARE(le(dib, 0, 4), 40u);
        QCOMPARE(int(le(dib, 4, 4)), size);
        QCOMPARE(int(le(dib, 8, 4)), 2 * size);  // colour rows and mask
        QCOMPARE(le(dib, 12, 2), 1u);
        QCOMPARE(int(le(dib, 14, 2)), bits);
        QCOMPARE(le(dib, 16, 4), 0u);  // uncompressed
        // 256 colours of four bytes each; a 32-bit image carries its colours in the pixels and has
        // no palette.
        const int palette = bits == 8 ? 1024 : 0;
        // Rows are padded to a multiple of four bytes, which is what the + 3, / 4, * 4 does. At
        // these sizes the rows already fit: 16 pixels of 8 bits take 16 bytes.
        const int colourRows = size * ((size * bits / 8 + 3) / 4 * 4);
        // One bit per pixel, with rows padded to 32 bits. A 16-pixel row needs two bytes but takes
        // four, so the mask is 16 * 4 = 64 bytes.
        const int mask = size * ((size + 31) / 32 * 4);
        // For the first row of the table: 40 + 1024 + 1024 + 128 = 2216. The 32-bit images have a
        // mask as well: 40 + 4096 + 128 = 4264.
        QCOMPARE(40 + palette + colourRows + mask, bytes);
    }

    void iconImagesHaveTheirTransparency() {
        const auto images = rt::detail::readIco(assets::programIcon());
        QCOMPARE(images.size(), std::size_t{4});
        for (const auto& entry : images) {
            const QImage& image = entry.image;
            int transparent = 0, partial = 0, opaque = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    // Alpha 0 counts as transparent, 255 as opaque, and the values between as
                    // partial, so a pixel falls into exactly one count.
                    const int a = qAlpha(image.pixel(x, y));
                    (a == 0 ? transparent : a == 255 ? opaque : partial)++;
                }
            QVERIFY2(transparent > 0 && opaque > 0, "a clock on a transparent ground");
            // Only the 32-bit images have soft edges; the 8-bit ones are masked.
            QCOMPARE(partial > 0, entry.bitCount == 32);
        }
        // The dial is dark slate blue in the middle of the large image.
        const QColor centre = images[2].image.pixelColor(16, 20);
        // Comparing blue with red also catches a decoder that swaps the two channels, which the
        // alpha counts above would not notice.
        QVERIFY2(centre.blue() > centre.red(), qPrintable(centre.name()));
    }

    void pictureMarkers() {
        const auto jpeg = assets::restPicture();
        QCOMPARE(be16(jpeg, 0), 0xFFD8u);
        const auto all = markers(jpeg);
        QVERIFY(!all.empty());
        QCOMPARE(all.front().first, 0xE0);  // the JFIF header comes first
        // markers() stops at the first start of scan, so the count can only be 0 or 1; 1 says the
        // walk got through the headers and reached the scan.
        QCOMPARE(std::count_if(all.begin(), all.end(), [](const auto& m) { return m.first == 0xDA; }), 1);
        const auto jfif = marker(jpeg, 0xE0);
        // The explicit length 5 takes in the zero byte that ends the identifier; without it the
        // literal would be cut at that zero.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(jfif.data()), 5), QByteArray("JFIF\0", 5));
        QCOMPARE(int(jfif[5]), 1);  // version 1.02
        QCOMPARE(int(jfif[6]), 2);
        QCOMPARE(int(jfif[7]), 1);  // dots per inch
        QCOMPARE(be16(jfif, 8), 72u);
        QCOMPARE(be16(jfif, 10), 72u);
        const auto sof = marker(jpeg, 0xC0);  // baseline
        QVERIFY(!sof.empty());
        QCOMPARE(int(sof[0]), 8);
        // The frame header gives the height before the width, the reverse of the QSize(580, 684)
        // that thePictureDecodes() expects.
        QCOMPARE(be16(sof, 1), 684u);
        QCOMPARE(be16(sof, 3), 580u);
        QCOMPARE(int(sof[5]), 3);
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(int(sof[6 + 3 * c]), c + 1);     // components 1, 2, 3
            // Horizontal factor in the high four bits, vertical in the low four. With 1 x 1
            // throughout, a coded unit covers 8 x 8 pixels, which the restart interval below
            // depends on.
            QCOMPARE(int(sof[6 + 3 * c + 1]), 0x11);  // 1 x 1 sampling
        }
        const auto dri = marker(jpeg, 0xDD);
        QVERIFY(!dri.empty());
        // The restart interval in coded units: 580 pixels need 72.5 blocks, rounded up to 73, so
        // one interval is exactly one row of blocks.
        QCOMPARE(be16(dri, 0), 73u);
        // The extended, progressive and lossless frame types must be absent, leaving the baseline
        // frame checked above.
        for (int code : {0xC1, 0xC2, 0xC3}) QVERIFY(marker(jpeg, code).empty());
        // One restart marker between rows of 8 x 8 blocks, cycling through
        // RST0 to RST7, and the end of image as the file's last two bytes.
        const Scan data = scan(jpeg);
        // 684 pixels make (684 + 7) / 8 = 86 rows of blocks. The markers stand between rows, none
        // after the last, which leaves 85.
        QCOMPARE(int(data.restarts.size()), (684 + 7) / 8 - 1);
        for (std::size_t i = 0; i < data.restarts.size(); ++i) QCOMPARE(data.restarts[i], int(i % 8));
        QCOMPARE(data.otherMarkers, 0);
        QCOMPARE(data.end, jpeg.size() - 2);
    }

    void thePictureDecodes() {
        const QImage image = rt::detail::decodeJpeg(assets::restPicture());
        QCOMPARE(image.size(), QSize(580, 684));
        QCOMPARE(image.pixelColor(2, 2).lightness() > 230, true);  // white ground
    }

    void badPicturesAreNotDecodable_data() {
        const auto real = assets::restPicture();
        const QByteArray whole(reinterpret_cast<const char*>(real.data()), static_cast<qsizetype>(real.size()));
        const int scanStart = whole.indexOf("\xFF\xDA");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("empty") << QByteArray();
        QTest::addRow("a few bytes") << QByteArray("\xFF\xD8\xFF", 3);
        QTest::addRow("garbage") << QByteArray(4096, '\x5A');
        // The length is given because the literal holds zero bytes: eight of signature, four of
        // chunk length and four of chunk name make 16.
        QTest::addRow("a PNG") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
        QTest::addRow("header only") << whole.left(scanStart);
        QTest::addRow("cut in the middle") << whole.left(whole.size() / 2);
        // The end-of-image marker is the last two bytes of the picture, so this cut loses it
        // together with the last of the coded data.
        QTest::addRow("cut just before the end") << whole.left(whole.size() - 200);
        QByteArray damaged = whole;
        // Starts 400 bytes past the start of scan, so the headers stay intact and the size is
        // unchanged; only the 4000 bytes of coded data are spoilt.
        for (int i = scanStart + 400; i < scanStart + 4400; ++i) damaged[i] = '\xFF';
        QTest::addRow("scan data overwritten") << damaged;
    }

    // A picture decoded in part counts as a failure too: the cut and the damaged rows have good
    // headers, yet the image must be null rather than half filled.
    void badPicturesAreNotDecodable() {
        QFETCH(QByteArray, bytes);
        const QImage image = rt::detail::decodeJpeg(std::span(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                              static_cast<std::size_t>(bytes.size())));
        QVERIFY(image.isNull());
    }

    void badIconsGiveNoImages_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("empty") << QByteArray();
        // The reserved field reads 0x0101 instead of 0, so the header is already wrong.
        QTest::addRow("not an icon") << QByteArray(64, '\x01');
        const auto real = assets::programIcon();
        const QByteArray whole(reinterpret_cast<const char*>(real.data()), static_cast<qsizetype>(real.size()));
        // 70 bytes are the header and the four entries. The directory is complete, but the images
        // it points to start at or after byte 70, past the end.
        QTest::addRow("directory only") << whole.left(70);
    }

    void badIconsGiveNoImages() {
        QFETCH(QByteArray, bytes);
        const auto images = rt::detail::readIco(std::span(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                          static_cast<std::size_t>(bytes.size())));
        QVERIFY(images.empty());
    }
};

// Images need no window system, so the test runs without a GUI application object.
QTEST_GUILESS_MAIN(PictureDecodingTest)
#include "picture_decoding_test.moc"
