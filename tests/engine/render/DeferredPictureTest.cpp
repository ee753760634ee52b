// Pictures are decoded when first used: a deferred texture knows its size at once and makes its
// pixels on the first read or write, once; the PNG importer checks the header when it reads the
// file and reports a damaged body when the picture is first used.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/ImageImporters.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/File.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

TEST(DeferredPicture, PixelsAreMadeOnceOnFirstUse) {
    int runs = 0;
    // The source reads and writes the very texture it is filling. Those calls must not start it
    // again, which the count of 1 further down confirms.
    auto t = Texture2D::CreateDeferred(4, 3, [&](Texture2D& out) {
        ++runs;
        EXPECT_EQ(out.GetPixel32(1, 1), Color32(0, 0, 0, 0)) << "a source starts from transparent black";
        out.SetPixel32(1, 2, Color32(10, 20, 30, 255));
    });
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->height(), 3);
    EXPECT_FALSE(t->pixelsMade());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(t->GetPixel32(1, 2), Color32(10, 20, 30, 255));
    EXPECT_EQ(t->pixels().size(), 12u);
    t->SetPixel32(0, 0, Color32(1, 1, 1, 1));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(t->pixelsMade());

    // Replacing every pixel needs no source run.
    auto replaced = Texture2D::CreateDeferred(2, 2, [&](Texture2D&) { ++runs; });
    // One pixel for a texture declared 2 x 2: the load brings its own size and replaces the
    // picture whole, so the source is skipped and the count stays at 1.
    const std::uint8_t rgba[4] = {5, 6, 7, 8};
    replaced->LoadTopDownRGBA(1, 1, rgba);
    EXPECT_EQ(replaced->GetPixel32(0, 0), Color32(5, 6, 7, 8));
    EXPECT_EQ(runs, 1);
}

TEST(DeferredPicture, ARegionIsItsSheetsRectangleCutOutWhenFirstUsed) {
    int sheetRuns = 0;
    auto sheet = Texture2D::CreateDeferred(5, 3, [&](Texture2D& out) {
        ++sheetRuns;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) out.SetPixel32(x, y, Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9, 255));
    });
    auto frame = Texture2D::CreateRegion(sheet, 2, 1, 3, 2);
    // The region covers x 4..5 and y 2..3, but the sheet ends at (4, 2). Its pixel (1, 1) would be
    // sheet pixel (5, 3), which is held to (4, 2).
    auto edge = Texture2D::CreateRegion(sheet, 4, 2, 2, 2);  // half beyond the sheet: its edge pixels
    EXPECT_EQ(frame->width(), 3);
    EXPECT_EQ(frame->height(), 2);
    EXPECT_FALSE(frame->pixelsMade());
    EXPECT_EQ(sheetRuns, 0) << "nothing is decoded before a frame is used";
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(frame->GetPixel32(x, y), sheet->GetPixel32(2 + x, 1 + y)) << x << "," << y;
    EXPECT_EQ(edge->GetPixel32(1, 1), sheet->GetPixel32(4, 2));
    // Two regions and the direct reads all share one decoding of the sheet.
    EXPECT_EQ(sheetRuns, 1);
}

class PictureFiles : public ::testing::Test {
protected:
    // Assets keeps its state in static calls, so it is reset first, and only then given the
    // importers and the folder the tests load from.
    void SetUp() override {
        Assets::ResetForTests();
        RegisterImageImporters();
        Assets::SetRoot(tmp.path());
        Texture2D picture(3, 2, Color::black());
        picture.SetPixel(2, 1, Color::red());
        png = picture.EncodeToPNG();
        File::WriteAllBytes(tmp / "good.png", png);
        auto halved = png;
        // The 20 bytes are the closing 12-byte IEND chunk and the last 8 bytes of the chunk before
        // it.
        halved.resize(png.size() - 20);  // header intact, pixel data cut short
        File::WriteAllBytes(tmp / "cut.png", halved);
        File::WriteAllText(tmp / "text.png", "not a picture");
    }
    void TearDown() override { Assets::ResetForTests(); }
    // Destroyed with the fixture, after TearDown has reset Assets.
    testsupport::TempFolder tmp;
    std::vector<std::uint8_t> png;
};

TEST_F(PictureFiles, DecodedWhenFirstUsedWithTheSamePixels) {
    auto sprite = Assets::LoadAsset<Sprite>("good");
    ASSERT_TRUE(sprite.Succeeded()) << sprite.error;
    auto texture = std::dynamic_pointer_cast<Texture2D>(sprite.result->texture());
    ASSERT_NE(texture, nullptr);
    // Must come before any pixel is read, since the reads below make the pixels.
    EXPECT_FALSE(texture->pixelsMade());
    EXPECT_EQ(sprite.result->rect().width, 3);
    EXPECT_EQ(texture->GetPixel32(2, 1), Color32(255, 0, 0, 255));
    EXPECT_EQ(texture->GetPixel32(0, 0), Color32(0, 0, 0, 255));
    // Compares whole files, so it needs the encoder to give the same bytes for the same pixels as
    // well as a faithful decode.
    EXPECT_EQ(texture->EncodeToPNG(), png);
}

TEST_F(PictureFiles, ABadHeaderFailsTheLoadAndADamagedBodyIsReportedOnFirstUse) {
    EXPECT_FALSE(Assets::LoadAsset<Texture2D>("text").Succeeded());

    // Capturing starts before the load, so the check that loading reports no damage covers the
    // load itself.
    LogCapture log;
    auto cut = Assets::LoadAsset<Texture2D>("cut");
    ASSERT_TRUE(cut.Succeeded()) << cut.error;
    EXPECT_FALSE(log.Contains("damaged PNG"));
    // This read is what starts the decoding. The failure shows up as a log line and transparent
    // pixels, while the size taken from the header stays at 3 wide.
    EXPECT_EQ(cut.result->GetPixel32(2, 1), Color32(0, 0, 0, 0)) << "left transparent";
    EXPECT_EQ(cut.result->width(), 3);
    EXPECT_TRUE(log.Contains("cut.png: damaged PNG"));
}

}  // namespace
