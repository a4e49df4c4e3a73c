// Where a record's fields lie, and what a value field reads as: the quick reading of the usual
// field must give what the general reader gives, to the last bit, for any field at all.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <cmath>
#include <random>

#include "archive/RecordLayout.h"
#include "archive/ValueText.h"

using namespace k417;

TEST(RecordLayout, FieldsOfMainAndHourlyRecords) {
    // In this fixed-width main record, field 1 is the second value field, and the six-digit number
    // before the code word reads as 42.
    const QByteArray main = "24-01-01;00:00:00;0;H; 12,34;-56a78;------;000042;ABCD\r\n";
    RecordLayout fixed(FileKind::Main, main.size());
    fixed.begin(main.constData());
    const char* text = nullptr;
    int size = 0;
    ASSERT_TRUE(fixed.field(1, text, size));
    EXPECT_EQ(QByteArray(text, size), "-56a78");
    EXPECT_FALSE(fixed.field(9, text, size));
    EXPECT_EQ(fixed.number(main.constData()), 42);

    // An hourly record's fields are set off by separators. Field 2 is the last one, and it is
    // found only when the fourth argument allows a field with no separator after it.
    const QByteArray hourly = "24-01-01;01:00:00;0;S;12.5;  -3.25;7\r\n";
    RecordLayout separated(FileKind::Hourly, hourly.size());
    separated.begin(hourly.constData());
    ASSERT_TRUE(separated.field(1, text, size));
    EXPECT_EQ(QByteArray(text, size), "  -3.25");
    EXPECT_FALSE(separated.field(2, text, size));  // the last field: no separator after it
    ASSERT_TRUE(separated.field(2, text, size, true));
    EXPECT_EQ(QByteArray(text, size), "7");
    EXPECT_FALSE(separated.field(3, text, size, true));
    // This record has no six-digit number field, so number gives -1.
    EXPECT_EQ(separated.number(hourly.constData()), -1);
    const QByteArray numbered = "24-01-01;01:00:00;0;S;12.5;000017;ABCD\r\n";
    EXPECT_EQ(RecordLayout(FileKind::Hourly, numbered.size()).number(numbered.constData()), 17);

    // follows holds for the next number, for 999999 then 0, and for 0 after any number; a gap of
    // two does not count.
    EXPECT_TRUE(RecordLayout::follows(41, 42));
    EXPECT_TRUE(RecordLayout::follows(999999, 0));
    EXPECT_TRUE(RecordLayout::follows(7, 0));  // a computed record
    EXPECT_FALSE(RecordLayout::follows(41, 43));
}

TEST(RecordLayout, TheQuickReadingIsTheGeneralOne) {
    // The general reading is either no value or ValueText's number rounded through float, so the
    // quick reading must give that float's value exactly.
    auto general = [](const QByteArray& f, double& v) {
        if (RecordLayout::noValue(f.constData(), int(f.size()))) {
            return false;
        }
        double d = 0;
        if (!ValueText::toNumber(f.constData(), int(f.size()), d)) {
            return false;
        }
        v = double(float(d));
        return true;
    };
    const char alphabet[] = " -+0123456789,.a*\t9876543210";
    // The fixed seed gives the same 200000 random fields, 1 to 11 characters from the alphabet, on
    // each run; sizeof minus 1 leaves out the closing NUL.
    std::mt19937 random(417);
    QList<QByteArray> fields = {
        " 12,34",      "-56a78", "------", "******", "   ,5 ", "0,0001", "9999999",     "8388608.5",
        "16777217",    "-0,00",  "+-5",    "1,2,3",  "  ",     "1e5",    "99999,99999", "0,000001",
        "123456789,1", "  -,50", " -5,60", "--5,60", "+ 5,60", " +5,60", "- 5,60",      "5 5,60",
        "  0a50",      "999,99", "-99,99", "1-2,34", " 1 ,23"};
    for (int i = 0; i < 200000; ++i) {
        QByteArray f;
        const int n = 1 + int(random() % 11);
        for (int k = 0; k < n; ++k) {
            f += alphabet[random() % (sizeof alphabet - 1)];
        }
        fields << f;
    }
    // No float holds forty-five nines: no value, not an infinity that blanks a chart.
    double huge = 0;
    // A number of 45 nines is above float's largest finite value, about 3.4e38.
    EXPECT_FALSE(RecordLayout::value(QByteArray(45, '9').constData(), 45, huge));
    for (const QByteArray& f : fields) {
        if (f.size() > 40) {
            continue;  // compared above
        }
        double quick = 0;
        double slow = 0;
        const bool a = RecordLayout::value(f.constData(), int(f.size()), quick);
        const bool b = general(f, slow);
        ASSERT_EQ(a, b) << f.constData();
        if (a) {
            ASSERT_EQ(quick, slow) << f.constData();
            // signbit tells -0 from +0, which compare equal, as for "-0,00".
            ASSERT_EQ(std::signbit(quick), std::signbit(slow)) << f.constData();
        }
    }
}
