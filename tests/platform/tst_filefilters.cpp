// Tests of the open dialogs' filters made from the bar-separated form.
// SPDX-License-Identifier: MIT
#include "platform/FileFilters.h"

#include <QRegularExpression>
#include <QTest>

// Holds FileDialogFilters to the strings an open dialog takes, made from a text that alternates
// names and mask lists between bars. The first test compares whole results row by row. The second
// uses the result as a dialog would, matching names against the masks with regard to case, so it
// depends on the form "Name (mask mask)" that the first one fixes.
class TestFileFilters : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("filters");
        // The mask *.* becomes a plain star, since a wildcard match would otherwise demand a dot
        // and leave out names such as README.
        QTest::newRow("all-files-match-names-without-dot")
            << "All Files|*.*|Sound|*.WAV" << QStringList{"All Files (*)", "Sound (*.WAV *.wav)"};
        QTest::newRow("several-masks")
            << "Pictures|*.BMP; *.PCX;*.*" << QStringList{"Pictures (*.BMP *.bmp *.PCX *.pcx *)"};
        QTest::newRow("masks-parted-by-blanks")
            << "Sound|*.WAV *.OGG" << QStringList{"Sound (*.WAV *.wav *.OGG *.ogg)"};
        // Each mask is given as written, then in lower case, then in upper case, and repeats are
        // dropped. A mixed mask therefore yields three forms, *.WAV two and *.1 just one.
        QTest::newRow("mixed-case-mask")
            << "Faces|Face?.Bmp" << QStringList{"Faces (Face?.Bmp face?.bmp FACE?.BMP)"};
        QTest::newRow("mask-without-letters") << "Numbered|*.1" << QStringList{"Numbered (*.1)"};
        // Other has no mask list after it, so it yields no filter at all.
        QTest::newRow("name-without-masks-dropped")
            << "Sound|*.WAV|Other" << QStringList{"Sound (*.WAV *.wav)"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void filters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, filters);
        QCOMPARE(FileDialogFilters(filter), filters);
    }

    // What the open dialog does with a filter: the masks between the parentheses, matched with
    // regard to case.
    void bothCasesOfANameAreListed() {
        const QString filter = FileDialogFilters(QStringLiteral("Bitmaps|*.BMP;*.PCX")).value(0);
        // Takes what follows the first opening parenthesis and drops the closing one, which leaves
        // "*.BMP *.bmp *.PCX *.pcx".
        const QString masks = filter.section(u'(', 1).chopped(1);
        for (const QString name : {"face.bmp", "FACE.BMP", "old.pcx"}) {
            bool matched = false;
            for (const QString& mask : masks.split(u' '))
                matched |= QRegularExpression::fromWildcard(mask, Qt::CaseSensitive)
                               .match(name)
                               .hasMatch();
            QVERIFY2(matched, qPrintable(name));
        }
    }
};

QTEST_GUILESS_MAIN(TestFileFilters)
#include "tst_filefilters.moc"
