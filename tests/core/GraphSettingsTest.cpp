#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "TestFiles.h"
#include "graphs/GraphPalette.h"
#include "graphs/GraphSettings.h"
#include "graphs/ValueSettings.h"
#include "shell/IniFile.h"

using namespace k417;
using k417::test::TestFiles;

TEST(ValueSettings, AChannelNamedLikeASettingNeverOverwritesIt) {
    TestFiles files;
    IniFile ini(files.path("K417-RP.cfg"));
    ini.writeString("ADMIN 03", "TCP/IP_port", "502");
    ini.writeString("ADMIN 03", "LNonoff", "1");
    for (const char* key : {"TCP/IP_port", "lnonoff", " RS_timeout ", "BOKwykres", "SkalaYmax"}) {
        KanWyk v;
        v.settingsKey = key;
        EXPECT_TRUE(ValueSettings::reserved(key)) << key;
        EXPECT_FALSE(ValueSettings::load(ini, "ADMIN 03", v)) << key;  // shown, own colour
        EXPECT_TRUE(v.onoff);
        EXPECT_FALSE(ValueSettings::store(ini, "ADMIN 03", v)) << key;
    }
    EXPECT_EQ(ini.readString("ADMIN 03", "TCP/IP_port", ""), "502");
    EXPECT_EQ(ini.readString("ADMIN 03", "LNonoff", ""), "1");
    // A key that would break the file's lines is not stored either.
    KanWyk bad;
    bad.settingsKey = "T1\r\n[Program]";
    EXPECT_FALSE(ValueSettings::store(ini, "ADMIN 03", bad));
    KanWyk good;
    good.settingsKey = "T1";
    good.kolor = 255;
    EXPECT_TRUE(ValueSettings::store(ini, "ADMIN 03", good));
    EXPECT_EQ(ini.readString("ADMIN 03", "T1", ""), "1@255@");
}

// New values are drawn in colours that read on the white chart and differ from the values
// already chosen, whatever colours those were given earlier.
TEST(ValueSettings, NewValuesGetColoursThatToldApartOnWhite) {
    TestFiles files;
    IniFile ini(files.path("K417-RP.cfg"));
    ini.writeString("ADMIN 03", "T1", QString("1@%1@").arg(GraphPalette::colour(0)));
    QList<quint32> taken;
    KanWyk stored;
    stored.settingsKey = "T1";
    ASSERT_TRUE(ValueSettings::load(ini, "ADMIN 03", stored, taken));
    EXPECT_EQ(stored.kolor, GraphPalette::colour(0));  // a stored colour stays
    taken << stored.kolor;
    for (int i = 0; i < GraphPalette::size() - 1; ++i) {
        KanWyk v;
        v.settingsKey = QString("Q%1").arg(i);
        EXPECT_FALSE(ValueSettings::load(ini, "ADMIN 03", v, taken));
        EXPECT_FALSE(taken.contains(v.kolor)) << i;
        const double r = (v.kolor & 0xFF) / 255.0;
        const double g = ((v.kolor >> 8) & 0xFF) / 255.0;
        const double b = ((v.kolor >> 16) & 0xFF) / 255.0;
        EXPECT_LT(0.2126 * r + 0.7152 * g + 0.0722 * b, 0.75) << i;  // not lost on white
        if (!taken.isEmpty()) {
            // Neighbours differ clearly, not by a shade.
            const quint32 p = taken.last();
            const int d = qAbs(int(p & 0xFF) - int(v.kolor & 0xFF)) +
                          qAbs(int((p >> 8) & 0xFF) - int((v.kolor >> 8) & 0xFF)) +
                          qAbs(int((p >> 16) & 0xFF) - int((v.kolor >> 16) & 0xFF));
            EXPECT_GT(d, 120) << i;
        }
        taken << v.kolor;
    }
    // Past the palette, colours come round again rather than failing.
    KanWyk more;
    more.settingsKey = "more";
    ValueSettings::load(ini, "ADMIN 03", more, taken);
    EXPECT_EQ(more.kolor, GraphPalette::colour(int(taken.size())));
}

TEST(GraphSettings, TheButtonsWriteTheirKeysAlone) {
    TestFiles files;
    IniFile ini(files.path("K417-RP.cfg"));
    GraphSettings s;
    s.SkalaY = true;
    s.SkalaYmax = 12.5;
    s.write(ini, "ADMIN 03", {"SkalaY"});
    EXPECT_EQ(ini.readSection("ADMIN 03"), QStringList{"SkalaY"});
    s.write(ini, "Jan 03");
    EXPECT_EQ(ini.readSection("Jan 03"), GraphSettings::keys());  // the dialog's order
    s.write(ini, "ADMIN 03");
    EXPECT_EQ(ini.readString("ADMIN 03", "SkalaYmax", ""), "12,5");
    const GraphSettings back = GraphSettings::read(ini, "ADMIN 03");
    EXPECT_TRUE(back.SkalaY);
    EXPECT_EQ(back.SkalaYmax, 12.5);
}
