// The menu picture as a QImage: the committed picture row for row as decoded, and every file that
// is not a whole JPEG picture a null image.
#include "platform/JpegPicture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/JpegImage.h"

namespace platform {
namespace {

const std::string kMenuPicture = ZELPA_SOURCE_DIR "/data/menu.jpg";

std::vector<std::uint8_t> Content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(JpegPicture, CommittedPictureKeepsEveryRowOfTheDecodedPixels) {
    const QImage picture = JpegPicture(Content(kMenuPicture));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.format(), QImage::Format_RGB888);
    ASSERT_EQ(picture.width(), 349);
    ASSERT_EQ(picture.height(), 363);
    // 349 pixels make rows of 1047 bytes, which QImage pads to 1048.
    const std::optional<TRgbImage> decoded = DecodeJpeg(Content(kMenuPicture));
    ASSERT_TRUE(decoded);
    const std::size_t rowBytes = 349 * 3;
    for (int y = 0; y < picture.height(); ++y) {
        ASSERT_EQ(
            std::memcmp(picture.constScanLine(y), decoded->Pixels.data() + rowBytes * y, rowBytes),
            0)
            << "row " << y;
    }
}

TEST(JpegPicture, AnythingButAWholePictureGivesANullImage) {
    const std::vector<std::uint8_t> jpeg = Content(kMenuPicture);
    ASSERT_FALSE(jpeg.empty());
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cases = {
        {"nothing", {}},
        {"truncated picture", {jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)}},
        {"a PNG picture", Content(ZELPA_SOURCE_DIR "/data/contact-sheet.png")},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(JpegPicture(bytes).isNull());
    }
}

}  // namespace
}  // namespace platform
