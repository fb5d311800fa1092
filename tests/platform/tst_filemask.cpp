// Tests of DOS file masks.
// SPDX-License-Identifier: MIT
#include "platform/FileMask.h"

#include <QTest>

// Runs TFileMask over pairs of mask and name, one pair per row, and checks whether they match. The
// rows pin down where DOS masks part from ordinary wildcards, mainly in how a dot is treated, and
// that case does not count.
class TestFileMask : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matches_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        // Taken literally the mask would ask for a dot; by DOS custom it means any name.
        QTest::newRow("star-dot-star-without-dot") << "*.*"
                                                   << "README" << true;
        QTest::newRow("star-dot-star-dot-file") << "*.*"
                                                << ".profile" << true;
        QTest::newRow("star-alone") << "*"
                                    << "a.b.c" << true;
        QTest::newRow("star-crosses-dots") << "a*"
                                           << "a.txt" << true;
        QTest::newRow("extension-any-case") << "*.BMP"
                                            << "photo.bmp" << true;
        QTest::newRow("other-extension") << "*.BMP"
                                         << "photo.pcx" << false;
        QTest::newRow("question-one-char") << "?.C"
                                           << "A.C" << true;
        QTest::newRow("question-not-two") << "?.C"
                                          << "AB.C" << false;
        QTest::newRow("question-not-none") << "?.C"
                                           << ".C" << false;
        // A dot at the end of a mask stands for "no extension" and is not looked for in the name.
        QTest::newRow("no-extension-mask") << "README."
                                           << "README" << true;
        // The star alone could run across the dot, as in a* against a.txt, so the final dot has to
        // forbid an extension.
        QTest::newRow("no-extension-refuses-dot") << "*."
                                                  << "a.txt" << false;
        QTest::newRow("no-extension-any") << "*."
                                          << "Makefile" << true;
        QTest::newRow("star-in-middle") << "a*z.txt"
                                        << "abcz.txt" << true;
        // The first star takes x, the second xxa, and b then falls on the end of the name. A
        // second star that stopped at the next a would fail.
        QTest::newRow("star-backtracks") << "*a*b"
                                         << "xaxxab" << true;
        // The mask has to reach the end of the name; finding .txt in the middle is not enough.
        QTest::newRow("star-needs-tail") << "*.txt"
                                         << "a.txt.bak" << false;
        QTest::newRow("exact-name") << "CONFIG.SYS"
                                    << "config.sys" << true;
        // 0xDCE9 is the single character that stands for the stray byte E9 in a converted file
        // name, so one question mark covers it.
        QTest::newRow("not-utf8-byte-by-question")
            << "caf?.txt" << QStringLiteral("caf") + QChar(0xDCE9) + QStringLiteral(".txt") << true;
    }
    void matches() {
        QFETCH(QString, mask);
        QFETCH(QString, name);
        QFETCH(bool, matches);
        QCOMPARE(TFileMask(mask).Matches(name), matches);
    }
};

QTEST_GUILESS_MAIN(TestFileMask)
#include "tst_filemask.moc"
