/*
 * Checks the bundled pictures in two ways: by reading their raw bytes from Qt resources, and by
 * loading them through Qt and the pictures API. Small helpers read little- and big-endian integers
 * out of a byte array. The ICO, JPEG and CUR tests walk the headers at fixed offsets and then
 * confirm that QIcon, QImage or QCursor decodes the same sizes. The rendering tests check that
 * pictures::sizeOf, pictures::forPixelRatio and pictures::PictureAhead agree on which stored
 * rendering serves a given pixel ratio.
 */
#include "framework/pictures.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTest>

using namespace kesterly;

namespace {

// Calls ensureLoaded before opening so the resource paths can be read. A file that cannot be
// opened yields an empty array, and the 1.25x check relies on that to tell a missing rendering
// from a present one.
QByteArray resource(const QString& path) {
    pictures::ensureLoaded();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Casts to quint8 so that bytes above 0x7F are not sign-extended when the wider helpers shift and
// combine them.
quint8 byte(const QByteArray& bytes, qsizetype at) {
    return quint8(bytes.at(at));
}

// Little-endian, low byte first: the bytes 0A 00 give 10.
int u16(const QByteArray& bytes, qsizetype at) {
    return byte(bytes, at) | byte(bytes, at + 1) << 8;
}

// Built from two little-endian halves, low half first: the bytes 28 00 00 00 give 40.
quint32 u32(const QByteArray& bytes, qsizetype at) {
    return quint32(u16(bytes, at)) | quint32(u16(bytes, at + 2)) << 16;
}

// Big-endian, as JPEG segments store lengths and dimensions: the bytes 01 F4 give 500.
int bigEndian16(const QByteArray& bytes, qsizetype at) {
    return byte(bytes, at) << 8 | byte(bytes, at + 1);
}

// Expected width (equal to height) and bits per pixel of one icon directory entry.
struct Entry {
    int size;
    int bits;
};

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void iconsHoldTenBitmapsInOrder_data();
    void iconsHoldTenBitmapsInOrder();
    void iconsDiffer();
    void buttonPicturesAreBaselineColourJpegs_data();
    void buttonPicturesAreBaselineColourJpegs();
    void everyPictureHasA2xRendering_data();
    void everyPictureHasA2xRendering();
    void renderingForEachPixelRatio_data();
    void renderingForEachPixelRatio();
    void pointingHandCursor();
};

void PicturesTest::iconsHoldTenBitmapsInOrder_data() {
    QTest::addColumn<QString>("path");
    for (const char* name :
         {"open-account", "entry-form", "interest", "income", "expense", "balance"})
        QTest::newRow(name) << QStringLiteral(":/pictures/%1.ico").arg(QLatin1String(name));
}

// The 6-byte icon header holds reserved 0, type 1 and an image count of 10. The 16-byte directory
// entries follow from offset 6.
void PicturesTest::iconsHoldTenBitmapsInOrder() {
    QFETCH(QString, path);
    const QByteArray bytes = resource(path);
    QVERIFY(bytes.size() > 6);
    QCOMPARE(u16(bytes, 0), 0);
    QCOMPARE(u16(bytes, 2), 1); // an icon, not a cursor
    QCOMPARE(u16(bytes, 4), 10);

    // Compared by index, so the order matters: the 8-bit images come first, then the 32-bit ones,
    // each group from largest to smallest.
    const QList<Entry> expected{{48, 8},  {32, 8},  {16, 8},  {256, 32}, {128, 32},
                                {64, 32}, {48, 32}, {32, 32}, {24, 32},  {16, 32}};
    for (int i = 0; i < expected.size(); ++i) {
        const qsizetype entry = 6 + 16 * i;
        const int size = expected[i].size;
        const int bits = expected[i].bits;
        // The width and height bytes hold size % 256, so the 256-pixel entry stores 0.
        QCOMPARE(int(quint8(bytes[entry])), size % 256);
        QCOMPARE(int(quint8(bytes[entry + 1])), size % 256);
        QCOMPARE(u16(bytes, entry + 6), bits);
        const quint32 length = u32(bytes, entry + 8);
        const quint32 offset = u32(bytes, entry + 12);
        QVERIFY(offset + length <= quint32(bytes.size()));

        // The image itself: a bitmap header, not a compressed picture.
        QCOMPARE(u32(bytes, offset), 40u);
        // The bitmap header height is twice the width because it spans the colour rows plus the
        // transparency mask rows. Compression 0 means uncompressed.
        QCOMPARE(int(u32(bytes, offset + 4)), size);
        QCOMPARE(int(u32(bytes, offset + 8)), size * 2);
        QCOMPARE(u16(bytes, offset + 14), bits);
        QCOMPARE(u32(bytes, offset + 16), 0u);
        const int palette = bits == 8 ? 256 * 4 : 0;
        // Rows are padded to whole 4-byte words. For 48 at 8 bits: the palette is 1024 bytes, a
        // colour row is 48 bytes and a mask row 8 bytes, so the length is 40 + 1024 + 56 × 48 =
        // 3752. For 24 at 32 bits: a colour row is 96 bytes and a mask row 4 bytes, giving 40 +
        // 100 × 24 = 2440.
        const int colourRow = (size * bits + 31) / 32 * 4;
        const int maskRow = (size + 31) / 32 * 4;
        QCOMPARE(length, quint32(40 + palette + (colourRow + maskRow) * size));
    }
    // Qt reads every image of it.
    const QIcon icon(path);
    // Ten entries give seven distinct sizes, since 48, 32 and 16 each appear at both depths.
    QCOMPARE(icon.availableSizes().size(), 7); // the two depths share their sizes
    QVERIFY(!icon.pixmap(32, 32).isNull());
}

void PicturesTest::iconsDiffer() {
    QList<QByteArray> seen;
    for (const char* name :
         {"open-account", "entry-form", "interest", "income", "expense", "balance"}) {
        // Compares the raw pixel bytes of the 32 × 32 renderings. A repeat fails with the name of
        // the icon that duplicated an earlier one.
        const QImage image = QIcon(QStringLiteral(":/pictures/%1.ico").arg(QLatin1String(name)))
                                 .pixmap(32, 32)
                                 .toImage();
        const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()),
                                image.sizeInBytes());
        QVERIFY2(!seen.contains(pixels), name);
        seen << pixels;
    }
}

void PicturesTest::buttonPicturesAreBaselineColourJpegs_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("New Account") << ":/pictures/new-account.jpg" << QSize(98, 40);
    QTest::newRow("Reminders") << ":/pictures/reminders.jpg" << QSize(48, 48);
    // The About picture as its window was laid out: 900 × 500 pixels filling 720 × 400.
    QTest::newRow("About") << ":/pictures/about@1.25x.jpg" << QSize(900, 500);
    QTest::newRow("New Account at 2x") << ":/pictures/new-account@2x.jpg" << QSize(196, 80);
    QTest::newRow("Reminders at 2x") << ":/pictures/reminders@2x.jpg" << QSize(96, 96);
}

void PicturesTest::buttonPicturesAreBaselineColourJpegs() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QByteArray bytes = resource(path);
    // The start-of-image marker.
    QVERIFY(bytes.startsWith("\xFF\xD8"));
    // Walk the markers to the frame header: SOF0 is a baseline frame.
    qsizetype at = 2;
    int frame = 0;
    // Each segment is FF, a marker byte, then a big-endian length that counts itself but not the
    // two marker bytes, hence the step of 2 + length. The walk stops when it no longer sits on FF
    // or fewer than four bytes remain.
    while (at + 4 <= bytes.size() && quint8(bytes[at]) == 0xFF) {
        const int marker = quint8(bytes[at + 1]);
        const int length = bigEndian16(bytes, at + 2);
        // The frame markers span C0–CF except C4, C8 and CC. In a frame header, the precision byte
        // sits at at + 4, the height at at + 5, the width at at + 7 and the component count at at
        // + 9.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            frame = marker;
            QCOMPARE(bigEndian16(bytes, at + 5), size.height());
            QCOMPARE(bigEndian16(bytes, at + 7), size.width());
            QCOMPARE(int(quint8(bytes[at + 9])), 3); // colour components
            break;
        }
        at += 2 + length;
    }
    // Stays 0 if no frame header was found. Any frame other than C0 also fails here, so only
    // baseline JPEGs pass.
    QCOMPARE(frame, 0xC0);
    QCOMPARE(QImage::fromData(bytes).size(), size);
}

void PicturesTest::everyPictureHasA2xRendering_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("also125");
    QTest::newRow("splash") << "splash" << QSize(720, 400) << true;
    QTest::newRow("background") << "background" << QSize(500, 400) << false;
    QTest::newRow("About") << "about" << QSize(720, 400) << true;
    QTest::newRow("New Account") << "new-account" << QSize(98, 40) << false;
    QTest::newRow("Reminders") << "reminders" << QSize(48, 48) << false;
}

void PicturesTest::everyPictureHasA2xRendering() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, also125);
    const QString path = QStringLiteral(":/pictures/%1.jpg").arg(name);
    // sizeOf reports the 1x size, and the 2x and 1.25x files are measured against it.
    QCOMPARE(pictures::sizeOf(path), size);
    const QImage once = QImage::fromData(resource(path));
    const QImage twice =
        QImage::fromData(resource(QStringLiteral(":/pictures/%1@2x.jpg").arg(name)));
    QCOMPARE(once.size(), size);
    QCOMPARE(twice.size(), size * 2);
    const QByteArray between = resource(QStringLiteral(":/pictures/%1@1.25x.jpg").arg(name));
    // resource returns an empty array for an absent file, so this asserts that a 1.25x rendering
    // exists exactly when the row expects one.
    QCOMPARE(!between.isEmpty(), also125);
    if (also125)
        QCOMPARE(QImage::fromData(between).size(), size * 1.25);

    // Drawn anew for 2x, not enlarged: the same picture (halved again, it is close to the
    // 1x rendering), with edges about as steep as the 1x one's; the 1x rendering blown up
    // to 2x has half as steep ones.
    const auto gray = [](const QImage& image) {
        return image.convertToFormat(QImage::Format_Grayscale8);
    };
    // Brings the 2x rendering down to 1x to compare drawings, and blows the 1x rendering up to 2x
    // to compare sharpness.
    const QImage halved = gray(twice.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const QImage doubled =
        gray(once.scaled(size * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    const auto difference = [](const QImage& a, const QImage& b) {
        qint64 sum = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                sum += qAbs(a.constScanLine(y)[x] - b.constScanLine(y)[x]);
        // Mean absolute grey difference per pixel on a 0–255 scale. Both images must be the same
        // size, which the scaling above ensures.
        return double(sum) / (a.width() * a.height());
    };
    // The steepest step between neighbouring pixels, averaged over the rows.
    const auto sharpness = [](const QImage& image) {
        // For each row, takes the largest jump between horizontal neighbours, then averages these
        // over all rows.
        qint64 sum = 0;
        for (int y = 0; y < image.height(); ++y) {
            int steepest = 0;
            for (int x = 1; x < image.width(); ++x)
                steepest =
                    qMax(steepest, qAbs(image.constScanLine(y)[x] - image.constScanLine(y)[x - 1]));
            sum += steepest;
        }
        return double(sum) / image.height();
    };
    const double sameDrawing = difference(halved, gray(once));
    QVERIFY2(sameDrawing < 8, qPrintable(QString::number(sameDrawing)));
    const double sharp = sharpness(gray(twice));
    const double sharpAt1x = sharpness(gray(once));
    const double blownUp = sharpness(doubled);
    // For example, with a 1x score of 100 and a blown-up score of 50, the 2x score must exceed
    // both 80 and 75.
    QVERIFY2(sharp > 0.8 * sharpAt1x && sharp > 1.5 * blownUp,
             qPrintable(QStringLiteral("steepest steps: %1 at 2x, %2 at 1x, %3 blown up")
                            .arg(sharp)
                            .arg(sharpAt1x)
                            .arg(blownUp)));
}

void PicturesTest::renderingForEachPixelRatio_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("drawnFor");
    const QString splash = ":/pictures/splash.jpg";
    const QString background = ":/pictures/background.jpg";
    QTest::newRow("1x") << splash << 1.0 << 1.0;
    QTest::newRow("1.25x") << splash << 1.25 << 1.25;
    // The expected choices are: an exact rendering where one exists, otherwise the next denser
    // one. Ratios above 2 fall back to 2x, and a ratio a hair over 1 still gets 1x.
    QTest::newRow("1.5x") << splash << 1.5 << 2.0;
    QTest::newRow("2x") << splash << 2.0 << 2.0;
    QTest::newRow("3x: the densest there is") << splash << 3.0 << 2.0;
    QTest::newRow("a hair above 1x") << splash << 1.000001 << 1.0;
    // The background has no 1.25x file, so 1.25 is expected to get the 2x rendering.
    QTest::newRow("1.25x without a 1.25x rendering") << background << 1.25 << 2.0;
}

void PicturesTest::renderingForEachPixelRatio() {
    QFETCH(QString, path);
    QFETCH(double, ratio);
    QFETCH(double, drawnFor);
    const QPixmap pixmap = pictures::forPixelRatio(path, ratio);
    QCOMPARE(pixmap.devicePixelRatio(), drawnFor);
    // Whichever rendering it is, it covers the picture's own size.
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), pictures::sizeOf(path));
    // An unknown path yields a null pixmap rather than failing.
    QVERIFY(pictures::forPixelRatio(":/pictures/no-such.jpg", ratio).isNull());

    // Read ahead on a thread, it is the same rendering, given once, and only for the
    // ratio it was read for: a window that moved to another screen meanwhile reads its own.
    pictures::PictureAhead ahead(path, ratio);
    const QPixmap early = ahead.take(ratio);
    QCOMPARE(early.devicePixelRatio(), drawnFor);
    QCOMPARE(early.toImage(), pixmap.toImage());
    QVERIFY(ahead.take(ratio).isNull());
    QVERIFY(pictures::PictureAhead(path, ratio).take(ratio + 1).isNull());
    QVERIFY(pictures::PictureAhead(":/pictures/no-such.jpg", ratio).take(ratio).isNull());
    QVERIFY(pictures::PictureAhead().take(ratio).isNull());
}

void PicturesTest::pointingHandCursor() {
    const QByteArray bytes = resource(":/cursors/pointing-hand.cur");
    // Cursor type 2 with one image, 32 × 32 pixels and 16 colours. The entry stores the hot spot
    // where an icon entry would store planes and bit count.
    QCOMPARE(u16(bytes, 2), 2); // a cursor
    QCOMPARE(u16(bytes, 4), 1);
    QCOMPARE(int(quint8(bytes[6])), 32);
    QCOMPARE(int(quint8(bytes[7])), 32);
    QCOMPARE(int(quint8(bytes[8])), 16); // colours
    QCOMPARE(u16(bytes, 10), 12);        // hot spot column
    QCOMPARE(u16(bytes, 12), 1);         // hot spot row
    // The u32 at offset 18 is the image offset, and 14 bytes into that bitmap header lies the bit
    // count: 4 bits for 16 colours.
    QCOMPARE(u16(bytes, u32(bytes, 18) + 14), 4);

    const QCursor cursor = pictures::pointingHand();
    QCOMPARE(cursor.hotSpot(), QPoint(12, 1));
    const QImage image = cursor.pixmap().toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    // The fingertip is drawn at the hot spot; the corner beside it is clear.
    QCOMPARE(qAlpha(image.pixel(12, 1)), 255);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

QTEST_MAIN(PicturesTest)
#include "test_pictures.moc"
