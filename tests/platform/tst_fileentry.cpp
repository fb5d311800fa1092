// Tests of the file list's entry rules: group codes, sort keys, the order of the ordering texts,
// duplicates, icons by extension, dates, type-ahead and the selection correction's run.
// SPDX-License-Identifier: MIT
#include "platform/DateTime.h"
#include "platform/FileEntry.h"

#include <QTest>

#include <random>

namespace {

// Feeds hand-made entries to the file list's free functions and compares group codes, sort keys,
// row order, icons, date texts and search results with fixed answers. Qt Test runs a slot ending
// in _data first and then the slot of the same name once per row, so a QFETCH has to repeat the
// column's name and type. The sorting tests build their lists with File and read the result back
// through Names. One test holds CompareEntries to the texts of EncodeEntry, so those two can only
// change together. Enumerations travel through the tables as int and are cast back at the call.
TFileEntry File(const QString& name, qint64 size = 0, std::uint32_t time = 0) {
    return {ekFile, icBlankPage, 0, time, size, name};
}

QStringList Names(const std::vector<TFileEntry>& entries) {
    QStringList names;
    for (const TFileEntry& entry : entries)
        names += entry.Name;
    return names;
}

} // namespace

class TestFileEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupCodes_data();
    void groupCodes();
    void sortKeys_data();
    void sortKeys();
    void orderFollowsOrderingTexts();
    void sortedOrders_data();
    void sortedOrders();
    void duplicatesDropped();
    void fileIcons_data();
    void fileIcons();
    void drawnIcons_data();
    void drawnIcons();
    void indexOfPart();
    void dateTexts_data();
    void dateTexts();
    void typeAhead_data();
    void typeAhead();
    void systemEntryRun_data();
    void systemEntryRun();
};

void TestFileEntry::groupCodes_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("normal");
    QTest::addColumn<int>("inverted");
    // A new file keeps code 0 in both orders, so inverting the list does not move it from the top.
    QTest::newRow("new-first-in-both") << int(ekNewFile) << 0 << 0;
    QTest::newRow("drive") << int(ekDrive) << 2 << 5;
    QTest::newRow("root") << int(ekRoot) << 3 << 2;
    QTest::newRow("parent") << int(ekParent) << 4 << 3;
    QTest::newRow("directory") << int(ekDirectory) << 5 << 4;
    // Inverting is not a mirror image: files go from 6 to 1 and drives from 2 to 5, but root,
    // parent and directory keep their order among themselves (3, 4, 5 become 2, 3, 4).
    QTest::newRow("file") << int(ekFile) << 6 << 1;
}

void TestFileEntry::groupCodes() {
    QFETCH(int, kind);
    QFETCH(int, normal);
    QFETCH(int, inverted);
    QCOMPARE(int(GroupCode(std::uint8_t(kind), flNormal)), normal);
    QCOMPARE(int(GroupCode(std::uint8_t(kind), flInverted)), inverted);
    // KindOfGroup has to undo GroupCode in the same order. Code 2, for example, is a drive in the
    // normal order and the root in the inverted one, so a code says nothing without its order.
    QCOMPARE(int(KindOfGroup(std::uint8_t(normal), flNormal)), kind);
    QCOMPARE(int(KindOfGroup(std::uint8_t(inverted), flInverted)), kind);
}

void TestFileEntry::sortKeys_data() {
    QTest::addColumn<int>("sortBy");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("key");
    QTest::newRow("name-zeros") << int(sbName) << "a.txt" << qint64(0) << "00000000000";
    // The key for a type is 11 characters wide: the extension with its dot, filled up with zeros.
    // Here 4 characters of .txt take 7 zeros.
    QTest::newRow("type-extension") << int(sbType) << "a.txt" << qint64(0) << ".txt0000000";
    QTest::newRow("type-none") << int(sbType) << "README" << qint64(0) << "00000000000";
    // A longer extension is cut to the same 11 characters, so types that differ only after the
    // tenth letter share a key.
    QTest::newRow("type-cut-to-11")
        << int(sbType) << "a.verylongextension" << qint64(0) << ".verylongex";
    // The dot belongs to the folder x.d, not to the file, so the key is the one of a name without
    // extension.
    QTest::newRow("type-dot-in-folder-only")
        << int(sbType) << "/x.d/file" << qint64(0) << "00000000000";
    // A size becomes 20 digits with leading zeros, here 5 zeros before 15 digits. Equal width is
    // what lets a comparison of texts give the order of the numbers.
    QTest::newRow("size-64-bit") << int(sbSize) << "a" << qint64(123456789012345LL)
                                 << "00000123456789012345";
}

void TestFileEntry::sortKeys() {
    QFETCH(int, sortBy);
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(QString, key);
    QCOMPARE(SortKey(TFileListSortTypes(sortBy), name, 0, size), key);
}

void TestFileEntry::orderFollowsOrderingTexts() {
    // The records compare as their ordering texts do, case aside, in every sort and order: first
    // up to the bar that ends the name, then the rest, so a bar inside a name stays in the name.
    const QStringList names = {"a",   "A",  "a.txt", "a|b",    " lead", "b", "B.TXT", "ab",
                               "a_b", "a~", "Zeta",  "zeta.c", "{x}",   "é", "E",     ""};
    std::vector<TFileEntry> entries;
    // The fixed seed gives the same entries in each run, so a failure can be repeated. Braces
    // evaluate their values from left to right, which keeps the random numbers in the same fields
    // too. Times and sizes are drawn from 0 to 2 to get many ties, which push the comparison on to
    // its later steps. The 16 names in 3 kinds make 48 entries, thus 2304 pairs for each of the 8
    // sorts and orders.
    std::mt19937 random(7);
    for (const QString& name : names)
        for (std::uint8_t kind : {ekDrive, ekDirectory, ekFile})
            entries.push_back({kind,
                               std::uint8_t(1 + random() % 28),
                               std::uint8_t(random() % 64),
                               std::uint32_t(random() % 3),
                               qint64(random() % 3),
                               name});
    for (TFileListSortTypes sortBy : {sbName, sbType, sbSize, sbDate})
        for (TFileListOrder order : {flNormal, flInverted})
            for (const TFileEntry& a : entries)
                for (const TFileEntry& b : entries) {
                    const QString ta = EncodeEntry(a, sortBy, order);
                    const QString tb = EncodeEntry(b, sortBy, order);
                    // The part after the name has a fixed width of 38 characters, so the cut is
                    // counted from the end. Looking for the first bar instead would split the name
                    // a|b in the middle.
                    const qsizetype na = ta.size() - 38;
                    const qsizetype nb = tb.size() - 38;
                    // Only the part up to the cut ignores case; the rest is compared exactly.
                    int expected = ta.left(na).compare(tb.left(nb), Qt::CaseInsensitive);
                    if (expected == 0)
                        expected = ta.mid(na).compare(tb.mid(nb));
                    // The names themselves, with regard to case, decide last. Without this step
                    // "a" and "A" with otherwise equal fields would count as the same entry.
                    if (expected == 0)
                        expected = a.Name.compare(b.Name);
                    const int actual = CompareEntries(a, b, sortBy, order);
                    // Only the signs have to agree, as the size of a comparison's result carries
                    // no meaning. Pairs are taken both ways round and with themselves, so a
                    // lopsided answer or a nonzero one for equal entries shows up too.
                    QVERIFY2((expected < 0) == (actual < 0) && (expected > 0) == (actual > 0),
                             qPrintable(ta + QStringLiteral(" / ") + tb));
                }
}

void TestFileEntry::sortedOrders_data() {
    QTest::addColumn<int>("sortBy");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("name") << int(sbName) << QStringList{"b.c", "C.pas", "nine", "ten.TXT", "z"};
    // As plain numerals "10" would come before "9"; the zeros in front of the key prevent that.
    // The two largest sizes do not fit in 32 bits.
    QTest::newRow("size-9-before-10")
        << int(sbSize) << QStringList{"z", "nine", "ten.TXT", "b.c", "C.pas"};
    // Names without extension come last because their key starts with a zero, and the dot that
    // starts the other keys has the lower character code (0x2E against 0x30). Within the same key
    // the name decides, so nine precedes z.
    QTest::newRow("type-no-extension-last")
        << int(sbType) << QStringList{"b.c", "C.pas", "ten.TXT", "nine", "z"};
    QTest::newRow("date") << int(sbDate) << QStringList{"C.pas", "b.c", "z", "nine", "ten.TXT"};
}

void TestFileEntry::sortedOrders() {
    QFETCH(int, sortBy);
    QFETCH(QStringList, order);
    // Sizes and times rank the five files differently, and the starting order matches none of the
    // expected ones, so a sort by the wrong field cannot pass.
    std::vector<TFileEntry> entries = {File("nine", 9, 40), File("ten.TXT", 10, 50),
                                       File("z", 0, 30), File("b.c", 200000000000LL, 20),
                                       File("C.pas", 300000000000LL, 10)};
    SortEntries(entries, TFileListSortTypes(sortBy), flNormal);
    QCOMPARE(Names(entries), order);
}

void TestFileEntry::duplicatesDropped() {
    std::vector<TFileEntry> entries = {File("a.bmp"), File("b"), File("a.bmp"), File("A.BMP"),
                                       File("a.bmp", 1)};
    // SortEntries also removes repeats, so the list may come back shorter: five entries go in and
    // four come out.
    SortEntries(entries, sbName, flNormal);
    // Just the second a.bmp of size 0 is a repeat. A.BMP differs in case and the last a.bmp in
    // size, which is enough to keep both.
    QCOMPARE(Names(entries), QStringList({"A.BMP", "a.bmp", "a.bmp", "b"}));
    QCOMPARE(entries[2].Size, qint64(1));
}

void TestFileEntry::fileIcons_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("icon");
    QTest::newRow("README-blank") << "README" << 9;
    QTest::newRow("CONFIG.SYS-system") << "CONFIG.SYS" << 23;
    QTest::newRow("A.C-source") << "A.C" << 26;
    QTest::newRow("PHOTO.JPG-picture") << "PHOTO.JPG" << 18;
    QTest::newRow("lower-case-extension") << "photo.jpg" << 18;
    // The extension counts with its dot and three letters, so .jpeg is looked up as .jpe and .webp
    // as .web.
    QTest::newRow("long-picture-extensions") << "photo.jpeg" << 18;
    QTest::newRow("webp-picture") << "photo.webp" << 18;
    QTest::newRow("program") << "RUN.EXE" << 10;
    // An extension shorter than three letters is filled up with dots to four characters, the form
    // in which the groups hold it.
    QTest::newRow("st-padded") << "face.st" << 18;
    QTest::newRow("long-extension-cut") << "x.html" << 9;
    QTest::newRow("extension-cut-to-four") << "x.txtx" << 19;
    // The folder's dot must not be taken for the start of an extension; the name gets the same
    // icon as README alone.
    QTest::newRow("path-dot-only-in-folder") << "/a.b/README" << 9;
    QTest::newRow("unknown") << "x.qqq" << 9;
}

void TestFileEntry::fileIcons() {
    QFETCH(QString, name);
    QFETCH(int, icon);
    QCOMPARE(int(FileIcon(name, ExtensionGroups())), icon);
}

void TestFileEntry::drawnIcons_data() {
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("attr");
    QTest::addColumn<int>("drawn");
    // 0x12 joins the directory bit 0x10 and the hidden bit 0x02. The hidden bit is what swaps the
    // icon, and the swap depends on the icon passed in: 8 becomes 27, 10 becomes 28 and 19 becomes
    // 20.
    QTest::newRow("hidden-folder-27") << 8 << 0x12 << 27;
    QTest::newRow("hidden-program-28") << 10 << 0x02 << 28;
    QTest::newRow("hidden-file-20") << 19 << 0x02 << 20;
    // 0x01 is the read-only bit, which leaves the icon as it is.
    QTest::newRow("plain-kept") << 19 << 0x01 << 19;
}

void TestFileEntry::drawnIcons() {
    QFETCH(int, icon);
    QFETCH(int, attr);
    QFETCH(int, drawn);
    QCOMPARE(int(DrawnIcon(std::uint8_t(icon), std::uint8_t(attr))), drawn);
}

void TestFileEntry::indexOfPart() {
    const TExtStringList groups = ExtensionGroups();
    QCOMPARE(groups.size(), 16);
    // Index 15 is the last of the 16 groups, so the search has to reach the end of the list.
    QCOMPARE(groups.IndexOfPart(QStringLiteral(".C..")), 15);
    QCOMPARE(groups.IndexOfPart(QStringLiteral(".BMP")), 1);
    // Padding alone must not count as an extension: groups such as .C.. contain dots, but not four
    // in a row.
    QCOMPARE(groups.IndexOfPart(QStringLiteral("....")), -1);
    QCOMPARE(TExtStringList().IndexOfPart(QStringLiteral("x")), -1);
}

void TestFileEntry::dateTexts_data() {
    QTest::addColumn<quint32>("packed");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::newRow("zero") << 0u << "?"
                          << "?";
    // The high word holds the date, with the day in its low 5 bits and the month above them. 32 is
    // month 1 with day 0, which is no date, so both texts become a question mark.
    QTest::newRow("below-33") << (32u << 16) << "?"
                              << "?";
    // 33 is month 1 and day 1 of year 0, which stands for 1980.
    QTest::newRow("first-real-day") << (33u << 16) << "01/01/80"
                                    << "00:00:00";
    // The time bits are zero, which alone would read as midnight, but a bad date turns the time
    // into a question mark as well.
    QTest::newRow("month-13") << ((13u << 21) | (1u << 16)) << "?"
                              << "?";
    // Years count from 1980, so 70 is 2050. From 64 on the year sets the top bit of the 32, so the
    // value has to stay unsigned throughout. Seconds are stored halved: 7 gives 14.
    QTest::newRow("after-2043-high-bit")
        << ((70u << 25) | (6u << 21) | (15u << 16) | (13u << 11) | (5u << 5) | 7u) << "06/15/50"
        << "13:05:14";
}

void TestFileEntry::dateTexts() {
    QFETCH(quint32, packed);
    QFETCH(QString, date);
    QFETCH(QString, time);
    // The texts follow the formats set last, so both are set before the comparison; otherwise the
    // result would depend on what was in force.
    SetShortDateFormat(QStringLiteral("%m/%d/%y"));
    SetLongTimeFormat(QStringLiteral("%H:%M:%S"));
    QCOMPARE(FileDateText(packed), date);
    QCOMPARE(FileTimeText(packed), time);
}

void TestFileEntry::typeAhead_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("found");
    QTest::newRow("first-b") << -1 << "b" << 1;
    QTest::newRow("second-b") << 1 << "b" << 2;
    // The search starts behind the current row and goes round: from berry at 2 it passes date, 7up
    // and apple and ends at Banana. Case does not count.
    QTest::newRow("wraps") << 2 << "b" << 1;
    // The current row is tried last, so a letter that starts no other name stays where it is
    // instead of giving -1.
    QTest::newRow("current-last") << 3 << "d" << 3;
    QTest::newRow("none-starts") << 1 << "q" << -1;
    QTest::newRow("none-and-no-current") << -1 << "q" << -1;
    QTest::newRow("digit") << 0 << "7" << 4;
    QTest::newRow("not-a-letter") << 0 << "." << -1;
}

void TestFileEntry::typeAhead() {
    QFETCH(int, current);
    QFETCH(QString, key);
    QFETCH(int, found);
    const QStringList names = {"apple", "Banana", "berry", "date", "7up"};
    QCOMPARE(TypeAheadIndex(int(names.size()), current, key[0], [&](int i) { return names[i]; }),
             found);
    // With a count of 0 the answer is -1 although names does hold an apple: the count sets the
    // bounds, not what the function could return.
    QCOMPARE(TypeAheadIndex(0, -1, u'a', [&](int i) { return names[i]; }), -1);
}

void TestFileEntry::systemEntryRun_data() {
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    // The run takes in drives, root and parent from the top and stops at the first directory, kind
    // 5, so it covers rows 0 to 3.
    QTest::newRow("normal-drives-root-parent")
        << QList<int>{2, 2, 3, 4, 5, 6} << int(flNormal) << 0 << 3;
    QTest::newRow("normal-new-stops-at-once") << QList<int>{1, 2, 3, 5} << int(flNormal) << 0 << -1;
    // In the inverted order the run is gathered from the bottom. The two drives at 4 and 5 belong
    // to it, the directory at 3 ends it, and root and parent further up are not reached.
    QTest::newRow("inverted-from-the-end")
        << QList<int>{6, 3, 4, 5, 2, 2} << int(flInverted) << 4 << 5;
    QTest::newRow("empty") << QList<int>{} << int(flNormal) << 0 << -1;
}

void TestFileEntry::systemEntryRun() {
    QFETCH(QList<int>, kinds);
    QFETCH(int, order);
    QFETCH(int, first);
    QFETCH(int, last);
    const auto [from, to] = SystemEntryRun(int(kinds.size()), TFileListOrder(order),
                                           [&](int i) { return std::uint8_t(kinds[i]); });
    // An empty run is any pair whose first index is past its last, so the exact numbers are left
    // open here.
    if (first > last) {
        QVERIFY(from > to);
        return;
    }
    QCOMPARE(from, first);
    QCOMPARE(to, last);
}

// The tests need no window, so this main creates no GUI application. The moc file has to be
// included below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestFileEntry)
#include "tst_fileentry.moc"
