// Tests of the sample date the date rectangle is sized from, in the locales users run.
// SPDX-License-Identifier: MIT
#include "settings/ClockSettings.h"

#include <QTest>

#include <clocale>
#include <cstdlib>

namespace {

int Width(const TFont& font, const QString& text) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    TCanvas canvas(scratch);
    canvas.Font = font;
    return canvas.TextWidth(text);
}

} // namespace

class TestDateSample : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        qputenv("LC_ALL", "C");
        InitLocaleFormats();
    }

    // Every date of the year fits the default rectangle, whatever order and separators the
    // locale writes it with.
    void everyDateFitsTheDefaultRectangle_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("christmas");
        QTest::newRow("c") << QByteArray("C") << "12/24/26";
        QTest::newRow("en-us-four-digit-year") << QByteArray("en_US.UTF-8") << "12/24/2026";
        QTest::newRow("de-de-dots") << QByteArray("de_DE.UTF-8") << "24.12.2026";
    }
    void everyDateFitsTheDefaultRectangle() {
        QFETCH(QByteArray, locale);
        QFETCH(QString, christmas);
        qputenv("LC_ALL", locale);
        InitLocaleFormats();
        QVERIFY2(std::setlocale(LC_TIME, nullptr) == locale,
                 "the locale is missing: run scripts/install-deps.sh");
        QCOMPARE(DateToStr(EncodeDate(2026, 12, 24)), christmas);

        const TFont fonts[] = {DefaultDateFont(), TFont{QStringLiteral("Arial"), -16, fsBold, 0}};
        for (const TFont& font : fonts) {
            const QRect rect = DefaultDateRect(font);
            for (TDateTime day = EncodeDate(2026, 1, 1); day < EncodeDate(2027, 1, 1); ++day)
                QVERIFY2(Width(font, DateToStr(day)) < rect.width(),
                         qPrintable(DateToStr(day) + QStringLiteral(" in ") + font.Name));
        }
    }

    // With the C locale's numbers the rectangle is as wide as the classic sample.
    void cLocaleKeepsTheClassicSample() {
        qputenv("LC_ALL", "C");
        InitLocaleFormats();
        const TFont font = DefaultDateFont();
        QCOMPARE(DateSampleText(font).size(), QStringLiteral("18/88/88 ").size());
        QVERIFY(Width(font, DateSampleText(font)) >= Width(font, QStringLiteral("18/88/88 ")));
    }

    // Month and weekday names are spelled out by some formats: the widest one is taken.
    void spelledOutNamesTakeTheWidest() {
        SetShortDateFormat(QStringLiteral("%a %b %d"));
        const TFont font = DefaultDateFont();
        const int sample = Width(font, DateSampleText(font));
        for (TDateTime day = EncodeDate(2026, 1, 1); day < EncodeDate(2027, 1, 1); ++day)
            QVERIFY2(Width(font, DateToStr(day) + QLatin1Char(' ')) <= sample,
                     qPrintable(DateToStr(day)));
    }
};

QTEST_MAIN(TestDateSample)
#include "tst_datesample.moc"
