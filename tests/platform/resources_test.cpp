// The pictures compiled into the program: their resource paths, sizes and 24-bit colour.
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace velmora {
namespace {

struct TPicture {
    const char* path;
    int size;
};

class CompiledInPicture : public testing::TestWithParam<TPicture> {};

TEST_P(CompiledInPicture, IsASquareTrueColourPngWithoutAlpha) {
    QFile file(GetParam().path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << GetParam().path;
    QByteArray bytes = file.readAll();
    // PNG signature, then the IHDR chunk: width, height, bit depth 8, colour type 2 (RGB).
    ASSERT_GE(bytes.size(), 26);
    EXPECT_EQ(bytes.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(bytes.mid(12, 4), QByteArray("IHDR"));
    EXPECT_EQ(static_cast<unsigned char>(bytes[24]), 8);
    EXPECT_EQ(static_cast<unsigned char>(bytes[25]), 2);

    QImage image(GetParam().path);
    EXPECT_EQ(image.width(), GetParam().size);
    EXPECT_EQ(image.height(), GetParam().size);
    EXPECT_FALSE(image.hasAlphaChannel());
}

INSTANTIATE_TEST_SUITE_P(Resources, CompiledInPicture,
                         testing::Values(TPicture{":/velmora/builtin_picture_32.png", 32},
                                         TPicture{":/velmora/program_icon_128.png", 128}),
                         [](const testing::TestParamInfo<TPicture>& info) {
                             return "Size" + std::to_string(info.param.size);
                         });

}  // namespace
}  // namespace velmora
