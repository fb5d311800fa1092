// Tests of the open dialogs' filters made from the bar-separated form.
#include "platform/FileFilters.h"

#include <QTest>

class TestFileFilters : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("filters");
        QTest::newRow("all-files-match-names-without-dot")
            << "All Files|*.*|Sound|*.WAV" << QStringList{"All Files (*)", "Sound (*.WAV)"};
        QTest::newRow("several-masks")
            << "Pictures|*.BMP; *.PCX;*.*" << QStringList{"Pictures (*.BMP *.PCX *)"};
        QTest::newRow("name-without-masks-dropped")
            << "Sound|*.WAV|Other" << QStringList{"Sound (*.WAV)"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void filters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, filters);
        QCOMPARE(FileDialogFilters(filter), filters);
    }
};

QTEST_GUILESS_MAIN(TestFileFilters)
#include "tst_filefilters.moc"
