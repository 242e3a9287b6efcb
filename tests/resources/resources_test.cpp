// The bundle holds exactly the sixteen files, uncompressed, the pictures at their pixel sizes in
// RGBA, and a Bengali font that really shapes conjuncts.
#include "resources/resources.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImageReader>
#include <QRawFont>
#include <QResource>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One expected file of the bundle. The picture test tests only width for zero, so a zero there is
// what exempts an entry from the pixel checks.
struct Entry {
    const char* name;
    int width; // 0 for the font
    int height;
};

// The single list behind three tests: folder contents, byte comparison and picture format. A file
// added to or dropped from the bundle needs its row changed here. Row order is free, because the
// folder test sorts the names first.
constexpr Entry kBundle[] = {
    {"TavikHandwriting.ttf", 0, 0},
    {"QuellixTi.png", 100, 100},
    {"QuellixLogo.png", 512, 512},
    {"QuellixBanner.png", 1000, 380},
    {"veskrb.png", 480, 480},
    {"mic.png", 150, 130},
    {"help.png", 100, 110},
    {"settings.png", 100, 107},
    {"about.png", 100, 110},
    {"exit.png", 100, 107},
    {"checked.png", 400, 400},
    {"checked_hover.png", 400, 400},
    {"checked_pressed.png", 400, 400},
    {"unchecked.png", 400, 400},
    {"unchecked_hover.png", 400, 400},
    {"unchecked_pressed.png", 400, 400},
};

// An unreadable file and an empty one both give an empty array. Callers therefore assert that the
// bundled bytes are not empty before comparing, or two failed reads would count as equal.
QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

class ResourcesTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The order matters: the bundle is registered
    // before the font is loaded from it, and the platform is chosen before the application object
    // reads it.
    static void SetUpTestSuite() {
        ASSERT_TRUE(tarnivo::registerResources());
        // Never a real display, whatever the caller's environment says.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication takes argc by reference and keeps using argv, so both must outlive this
        // function; hence the statics.
        static int argc = 1;
        static char name[] = "tarnivo_resources_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
        fontId_ = QFontDatabase::addApplicationFont(tarnivo::kHandwritingFontPath);
    }
    // Destroys the application while the test program is still running, not during static
    // destruction after main.
    static void TearDownTestSuite() { app_.reset(); }
    static std::unique_ptr<QGuiApplication> app_;
    static int fontId_;
};
std::unique_ptr<QGuiApplication> ResourcesTest::app_;
// Matches what addApplicationFont returns on failure, so one check for a non-negative id covers
// both a failed load and none at all.
int ResourcesTest::fontId_ = -1;

TEST_F(ResourcesTest, FolderHoldsExactlyTheSixteenFiles) {
    QStringList expected;
    for (const Entry& e : kBundle)
        expected << QString::fromLatin1(e.name);
    // Plain sort and QDir::Name both compare case-sensitively, so "QuellixTi.png" comes before
    // "about.png" in both lists.
    expected.sort();
    QDir folder(":/Resources");
    // Dirs is included so that a stray subfolder fails the comparison as well as a stray file.
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              expected);
}

TEST_F(ResourcesTest, EveryFileOpensUncompressedAndMatchesItsSource) {
    for (const Entry& e : kBundle) {
        SCOPED_TRACE(e.name);
        const QString path = QStringLiteral(":/Resources/") + e.name;
        QResource resource(path);
        ASSERT_TRUE(resource.isValid());
        EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
        // Format version 2: entries carry their modification time.
        EXPECT_TRUE(resource.lastModified().isValid());
        const QByteArray bytes = readAll(path);
        ASSERT_FALSE(bytes.isEmpty());
        // A missing source file reads as empty and so differs from the bundled bytes, already
        // known not to be empty.
        EXPECT_EQ(bytes, readAll(QStringLiteral(TARNIVO_RESOURCE_SOURCE_DIR "/") + e.name));
    }
}

TEST_F(ResourcesTest, PicturesHaveTheirSizeAndAreEightBitRgba) {
    for (const Entry& e : kBundle) {
        if (e.width == 0)
            continue;
        SCOPED_TRACE(e.name);
        const QString path = QStringLiteral(":/Resources/") + e.name;
        const QByteArray bytes = readAll(path);
        // PNG signature, then the IHDR chunk: width, height, bit depth, colour type.
        ASSERT_GE(bytes.size(), 26);
        ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
        // The chunk type sits at offset 12, after the 8-byte signature and the 4-byte chunk
        // length. Width and height take offsets 16 to 23, which puts bit depth at 24 and colour
        // type at 25, hence the minimum of 26 bytes.
        ASSERT_EQ(bytes.mid(12, 4), QByteArray("IHDR"));
        EXPECT_EQ(static_cast<unsigned char>(bytes[24]), 8) << "bit depth";
        EXPECT_EQ(static_cast<unsigned char>(bytes[25]), 6) << "colour type RGBA";

        // The header bytes describe the stored format; a full decode then proves that the pixel
        // data is readable and has the listed size.
        QImageReader reader(path);
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.width(), e.width);
        EXPECT_EQ(image.height(), e.height);
        EXPECT_TRUE(image.hasAlphaChannel());
    }
}

TEST_F(ResourcesTest, PathWithoutSlashAfterColonNamesTheSameFile) {
    const QByteArray viaCodePath = readAll(tarnivo::kTitleIconPath);
    ASSERT_FALSE(viaCodePath.isEmpty());
    EXPECT_EQ(viaCodePath, readAll(":/Resources/QuellixTi.png"));
    EXPECT_FALSE(readAll(tarnivo::kHandwritingFontPath).isEmpty());
}

TEST_F(ResourcesTest, RegisteringAgainKeepsTheBundle) {
    EXPECT_TRUE(tarnivo::registerResources());
    EXPECT_TRUE(tarnivo::registerResources());
    EXPECT_TRUE(QFile::exists(tarnivo::kTitleIconPath));
}

TEST_F(ResourcesTest, FontIsTrueTypeWithTheFamilyTheWindowsAskFor) {
    const QByteArray bytes = readAll(tarnivo::kHandwritingFontPath);
    // TrueType outlines: sfnt version 0x00010000 (a CFF font would start with "OTTO").
    ASSERT_GE(bytes.size(), 4);
    // The explicit length is needed because the tag starts with a zero byte, where a plain C
    // string would end.
    EXPECT_EQ(bytes.left(4), QByteArray("\x00\x01\x00\x00", 4));

    ASSERT_GE(fontId_, 0);
    EXPECT_EQ(QFontDatabase::applicationFontFamilies(fontId_),
              QStringList{QString::fromLatin1(tarnivo::kBengaliFontFamily)});
    // QRawFont parses the bytes without the font database, so the family name is checked a second
    // time, independently of the registration above. The size of 20 does not affect the name.
    const QRawFont raw(bytes, 20);
    ASSERT_TRUE(raw.isValid());
    EXPECT_EQ(raw.familyName(), QString::fromLatin1(tarnivo::kBengaliFontFamily));
    EXPECT_TRUE(raw.supportedWritingSystems().contains(QFontDatabase::Bengali));
}

// Shaping joins code points into fewer glyphs: a conjunct, a reph and the vowel sign O, whose
// two halves go either side of the consonant.
TEST_F(ResourcesTest, FontShapesBengaliConjunctsAndReph) {
    const QRawFont raw(readAll(tarnivo::kHandwritingFontPath), 24);
    ASSERT_TRUE(raw.isValid());
    struct Case {
        const char* text;
        int codePoints;
    };
    const Case cases[] = {
        {"ক্ষ", 3},  // KA VIRAMA SSA: one conjunct glyph
        {"ন্ত্র", 5}, // NA VIRAMA TA VIRAMA RA
        {"র্গ", 3},  // reph over GA
        {"ম্যা", 4}, // MA with YA-phala and AA
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        // size() counts UTF-16 units, which equal code points here because Bengali letters need
        // one unit each.
        ASSERT_EQ(text.size(), c.codePoints);
        QTextLayout layout(text);
        QFont font(QString::fromLatin1(tarnivo::kBengaliFontFamily));
        font.setPixelSize(24);
        layout.setFont(font);
        // glyphRuns() reports only text placed on lines, so one line must be created between
        // beginLayout and endLayout.
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            // Qt may substitute another font for missing glyphs. Without this check, a system font
            // could satisfy the glyph counts.
            EXPECT_EQ(run.rawFont().familyName(), QString::fromLatin1(tarnivo::kBengaliFontFamily));
            glyphs += run.glyphIndexes().size();
        }
        EXPECT_GT(glyphs, 0);
        // For KA VIRAMA SSA, three code points must give one or two glyphs; three would mean
        // nothing was joined. The check above rules out zero, which would pass this one.
        EXPECT_LT(glyphs, c.codePoints);
    }
}

} // namespace
