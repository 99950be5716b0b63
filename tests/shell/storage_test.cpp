/*
 * Tests TStorage against real files: detached storage, how SetupStorage picks the application and
 * company files, reading files written by other tools, writes that reach the file at once, and the
 * layout of string lists.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "shell/storage.h"
#include "temp_home.h"

namespace {

QString FileText(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

void WriteFile(const QString& fileName, const QByteArray& text) {
  QFile f(fileName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(text);
}

// With no file assigned, writes are dropped, reads give their defaults, and ReadStringList empties
// the list it is given.
TEST(StorageTest, WithoutFileReadsDefaultsAndIgnoresWrites) {
  TStorage s;
  s.WriteString("a", "x");
  s.WriteStringList("l", {"1", "2"});
  EXPECT_EQ(s.ReadString("a", "def"), "def");
  EXPECT_EQ(s.ReadInteger("n", 7), 7);
  EXPECT_TRUE(s.ReadBoolean("b", true));
  QStringList list{"stale"};
  s.ReadStringList("l", list);
  EXPECT_TRUE(list.isEmpty());
  EXPECT_FALSE(s.ValueStored("a"));
  EXPECT_TRUE(s.StorageFolder().isEmpty());
}

// A new user's files go into the maker's subfolder, and the application file appears only on its
// first write; an existing file directly in the configuration folder is used where it lies.
TEST(StorageTest, NewUserGetsMakerFolderOldFileIsKept) {
  {
    TTempHome home;
    SetupStorage("Fennolix");
    EXPECT_EQ(AppStorage().FileName(), home.AppIni());
    EXPECT_EQ(CompanyStorage().FileName(), home.Config() + "/Quillbrook/quillbrook.ini");
    EXPECT_EQ(CompanyStorage().StorageFolder(), home.Config() + "/Quillbrook/");
    EXPECT_TRUE(QFileInfo(home.Config() + "/Quillbrook").isDir());
    EXPECT_FALSE(QFileInfo::exists(home.AppIni()));  // created by the first write only
    AppStorage().WriteString("installed", "46000");
    EXPECT_TRUE(QFileInfo::exists(home.AppIni()));
  }
  {
    TTempHome home;
    QDir().mkpath(home.Config());
    WriteFile(home.Config() + "/Fennolix.ini", "[main]\ncsvtarget=CSV Xero\n");
    WriteFile(home.Config() + "/quillbrook.ini", "");
    SetupStorage("Fennolix");
    EXPECT_EQ(AppStorage().FileName(), home.Config() + "/Fennolix.ini");
    EXPECT_EQ(CompanyStorage().FileName(), home.Config() + "/quillbrook.ini");
    EXPECT_EQ(AppStorage().ReadString("csvtarget", ""), "CSV Xero");
  }
}

// Carriage-return line ends, spaces around the equals sign and a hex integer are all accepted; a
// boolean is read as an integer, nonzero meaning true, and anything else gives the default.
TEST(StorageTest, ReadsFileWrittenByOtherTools) {
  TTempHome home;
  QDir().mkpath(home.Config() + "/Quillbrook");
  WriteFile(home.AppIni(),
            "[main]\r\ncsvtarget=Regular CSV\r\ncsvoutpudateformat=YYYY-MM-DD\r\n"
            "inputdateformat=D/M/Y\r\nheight = 0x1F\r\nneg=-12\r\nbad=12a\r\nflag=5\r\n"
            "off=0\r\nword=true\r\n");
  SetupStorage("Fennolix");
  TStorage& s = AppStorage();
  EXPECT_EQ(s.ReadString("inputdateformat", ""), "D/M/Y");
  EXPECT_EQ(s.ReadString("INPUTDATEFORMAT", ""), "D/M/Y");  // keys ignore case, as INI files do
  EXPECT_EQ(s.ReadString("missing", "dflt"), "dflt");
  EXPECT_EQ(s.ReadInteger("height", 0), 31);
  EXPECT_EQ(s.ReadInteger("neg", 0), -12);
  EXPECT_EQ(s.ReadInteger("bad", 99), 99);
  EXPECT_TRUE(s.ReadBoolean("flag", false));
  EXPECT_FALSE(s.ReadBoolean("off", true));
  EXPECT_TRUE(s.ReadBoolean("word", true));  // not an integer: the default
  EXPECT_FALSE(s.ReadBoolean("word", false));
}

// Each write is in the file at once, so a second storage on the same file sees it; after a
// deletion the second one needs Reload. The date keeps only its whole day.
TEST(StorageTest, EveryWriteReachesTheFileAndRoundTrips) {
  TTempHome home;
  SetupStorage("Fennolix");
  TStorage& s = AppStorage();
  s.WriteString("csvtarget", "CSV Xero");
  s.WriteInteger("PayeeMapping.height", 135);
  s.WriteBoolean("OpenAfterSave", true);
  s.WriteFloat("ratio", 0.125);
  s.WriteDate("when", 45292.54);  // 2024-01-01, time of day dropped
  s.WriteString("accents", "Café ü");

  const QString text = FileText(home.AppIni());
  EXPECT_TRUE(text.startsWith("[main]"));
  EXPECT_TRUE(text.contains("csvtarget=CSV Xero\n"));
  EXPECT_TRUE(text.contains("PayeeMapping.height=135\n"));
  EXPECT_TRUE(text.contains("OpenAfterSave=1\n"));

  TStorage other;  // a second reader of the same file sees everything at once
  other.AssignFile(home.AppIni());
  EXPECT_EQ(other.ReadString("csvtarget", ""), "CSV Xero");
  EXPECT_EQ(other.ReadInteger("PayeeMapping.height", 0), 135);
  EXPECT_TRUE(other.ReadBoolean("OpenAfterSave", false));
  EXPECT_DOUBLE_EQ(other.ReadFloat("ratio", 0), 0.125);
  EXPECT_DOUBLE_EQ(other.ReadDate("when", 0), 45292);
  EXPECT_EQ(other.ReadString("accents", ""), "Café ü");

  s.DeleteValue("csvtarget");
  EXPECT_FALSE(s.ValueStored("csvtarget"));
  other.Reload();
  EXPECT_FALSE(other.ValueStored("csvtarget"));
  EXPECT_TRUE(other.ValueStored("OpenAfterSave"));
}

// A list stores its count under its key in [main] and its items under [main_<key>], numbered from
// 0.
TEST(StorageTest, StringListLayout) {
  TTempHome home;
  SetupStorage("Fennolix");
  TStorage& s = AppStorage();
  s.WriteStringList("payeemapping", {"AMAZON=Amazon", "SHELL*=Shell", "*MKT*=Market"});
  QString text = FileText(home.AppIni());
  EXPECT_TRUE(text.contains("[main]\npayeemapping=3\n")) << text.toStdString();
  EXPECT_TRUE(
      text.contains("[main_payeemapping]\n0=AMAZON=Amazon\n1=SHELL*=Shell\n2=*MKT*=Market\n"))
      << text.toStdString();
  QStringList list;
  s.ReadStringList("payeemapping", list);
  EXPECT_EQ(list, QStringList({"AMAZON=Amazon", "SHELL*=Shell", "*MKT*=Market"}));

  // A shorter list leaves no stale items behind.
  s.WriteStringList("payeemapping", {"X=Y"});
  text = FileText(home.AppIni());
  EXPECT_TRUE(text.contains("payeemapping=1\n"));
  EXPECT_FALSE(text.contains("1=SHELL"));

  s.WriteStringList("payeemapping", {});
  text = FileText(home.AppIni());
  EXPECT_FALSE(text.contains("payeemapping")) << text.toStdString();
  EXPECT_FALSE(s.ValueStored("payeemapping"));
  s.ReadStringList("payeemapping", list);
  EXPECT_TRUE(list.isEmpty());
}

// The count says 4, but item 1 is empty and item 2 is missing, so both are skipped and the old
// contents are replaced.
TEST(StorageTest, EmptyListItemsAreSkipped) {
  TTempHome home;
  QDir().mkpath(home.Config() + "/Quillbrook");
  WriteFile(home.AppIni(), "[main]\ncategorymapping=4\n[main_categorymapping]\n0=A=B\n1=\n3=C=D\n");
  SetupStorage("Fennolix");
  QStringList list{"old"};
  AppStorage().ReadStringList("categorymapping", list);
  EXPECT_EQ(list, QStringList({"A=B", "C=D"}));
}

}  // namespace
