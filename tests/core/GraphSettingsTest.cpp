#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "TestFiles.h"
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
