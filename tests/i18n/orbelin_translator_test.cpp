/*
 * Tests TOrbelinTranslator by handing it recording windows, which keep every key and text they
 * receive and count their PostTranslate calls. Each fixture gives the translator two empty
 * temporary folders, one placed in front of the other, so a test can write .lng files that take
 * precedence over the translations carried inside the program. The tests trace how a language is
 * chosen from the locale and the order in which folders and carried files are searched. They also
 * cover how a .lng file's lines are read, which windows are translated again when the language
 * changes, what the language menu shows, and whether each carried file has exactly the English
 * keys.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include "i18n/orbelin_translator.h"

namespace {

// A window that records what the translator hands it.
class TRecordingWindow : public ITranslatable {
 public:
  // The section defaults to "TfmMain", where the carried keys the tests check live; FileFormat
  // passes other names to read other sections.
  explicit TRecordingWindow(QString section = QStringLiteral("TfmMain")) : FSection(std::move(section)) {}
  // Keyed by the numeric id, so a repeated key overwrites; tests compare whole maps to prove that
  // no extra key arrived.
  void Translate(quint16 iKey, const QString& value) override { Texts[iKey] = value; }
  QString GetTranslateSectionName() const override { return FSection; }
  // Counts completed translations, including those that hand over no text at all.
  void PostTranslate() override { ++PostTranslateCount; }

  QMap<quint16, QString> Texts;
  int PostTranslateCount = 0;

 private:
  QString FSection;
};

// ASSERT_TRUE in a helper only leaves this helper on failure; the calling test goes on, already
// marked failed.
void WriteFile(const QString& fileName, const QByteArray& content) {
  QFile f(fileName);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(content);
}

// The translator as the program sets it up, with a folder of our own in front.
struct TTranslatorFixture {
  // companyDir is searched before programDir, and it is also the folder GetPathToWrite returns.
  explicit TTranslatorFixture(const QLocale& locale) : translator(QStringLiteral("Fennolix"), locale) {
    translator.AddPath(programDir.path());
    translator.AddPathInFront(companyDir.path());
  }
  QTemporaryDir programDir, companyDir;
  TOrbelinTranslator translator;
};

TEST(OrbelinTranslatorTest, DefaultLanguageFollowsUserLocale) {
  const struct {
    const char* locale;
    const char* expected;
  } cases[] = {
      {"nl_NL", "default"},  // neither a file nor a carried translation
      {"en_US", "en"},       // no en-us: the language alone
      {"en_CA", "en-ca"},    // the country's own translation wins
      {"de_AT", "de"},
      {"uk_UA", "uk"},
  };
  // Each locale gets a fresh translator with empty folders, so only carried translations count:
  // nl_NL has none and falls back to "default".
  for (const auto& c : cases) {
    TTranslatorFixture f{QLocale(QString::fromLatin1(c.locale))};
    EXPECT_EQ(f.translator.GetDefaultAvailableLanguage(), QString::fromLatin1(c.expected)) << c.locale;
  }
}

// With no translation, Translate still registers the window and calls PostTranslate once.
TEST(OrbelinTranslatorTest, LocaleWithoutTranslationKeepsEnglishDefaults) {
  TTranslatorFixture f{QLocale(QStringLiteral("nl_NL"))};
  f.translator.SetLanguage(f.translator.GetDefaultAvailableLanguage());
  TRecordingWindow window;
  f.translator.Translate(&window);
  EXPECT_TRUE(window.Texts.isEmpty());
  EXPECT_EQ(window.PostTranslateCount, 1);
  EXPECT_TRUE(f.translator.IsRegistered(&window));
}

TEST(OrbelinTranslatorTest, EnglishUserGetsCarriedEnglishTexts) {
  TTranslatorFixture f{QLocale(QStringLiteral("en_US"))};
  f.translator.SetLanguage(f.translator.GetDefaultAvailableLanguage());
  TRecordingWindow window;
  f.translator.Translate(&window);
  // The ids are the English file's keys in section TfmMain.
  EXPECT_EQ(window.Texts.value(10031), "Convert...");
  EXPECT_EQ(window.Texts.value(10426), "Name (payee/r)");
  EXPECT_EQ(window.Texts.value(10461),
            "Hover your mouse over things that are not clear. Visit Help page to see a brief "
            "introduction about how the process works.");
  EXPECT_EQ(window.Texts.value(10460),
            "Accounting software has different expectations for the same format. Choose correct "
            "application before converting.");
}

TEST(OrbelinTranslatorTest, FileOnDiskWinsOverCarriedOne) {
  TTranslatorFixture f{QLocale(QStringLiteral("de_DE"))};
  // 1: "de" is only carried; once a file exists on disk the type becomes 0, and "nl" with neither
  // is 2.
  EXPECT_EQ(f.translator.GetTranslationType("de"), 1);
  f.translator.SetLanguage("de");
  TRecordingWindow window;
  f.translator.Translate(&window);
  EXPECT_EQ(window.Texts.value(10003), "Durchsuchen");

  // A file beside the program loses to one in the folder put in front.
  WriteFile(f.programDir.filePath("de.lng"), "[TfmMain]\n10003 = Programmordner\n");
  // The company file starts with a byte order mark and ends its lines with CRLF; it must read the
  // same as the plain one.
  WriteFile(f.companyDir.filePath("de.lng"), "\xEF\xBB\xBF[TfmMain]\r\n10003 = Firmenordner\r\n");
  EXPECT_EQ(f.translator.GetTranslationType("de"), 0);
  EXPECT_EQ(f.translator.GetFileName("de"), f.companyDir.filePath("de.lng"));
  window.Texts.clear();
  f.translator.Translate(&window);  // the file is read anew on every translation
  // Only key 10003 arrives: a file on disk replaces the carried translation as a whole rather than
  // adding to it.
  EXPECT_EQ(window.Texts, (QMap<quint16, QString>{{10003, "Firmenordner"}}));
}

TEST(OrbelinTranslatorTest, FileNameSearchesFoldersInOrder) {
  TTranslatorFixture f{QLocale(QStringLiteral("nl_NL"))};
  // None exists: the last candidate.
  EXPECT_EQ(f.translator.GetFileName("nl"), f.programDir.filePath("nl.lng"));
  EXPECT_EQ(f.translator.GetTranslationType("nl"), 2);
  WriteFile(f.programDir.filePath("nl.lng"), "[TfmMain]\n10003 = Bladeren\n");
  EXPECT_EQ(f.translator.GetFileName("nl"), f.programDir.filePath("nl.lng"));
  // With a folder given, the name is that folder followed by the code and ".lng", with no
  // separator added.
  EXPECT_EQ(f.translator.GetFileName("nl", "/x/"), "/x/nl.lng");
  EXPECT_EQ(f.translator.GetPathToWrite(), f.companyDir.path() + '/');
  // Putting a listed folder in front again changes nothing.
  f.translator.AddPathInFront(f.programDir.path());
  // The path list still has two entries.
  EXPECT_EQ(f.translator.PathList().size(), 2);
}

TEST(OrbelinTranslatorTest, FileFormat) {
  TTranslatorFixture f{QLocale(QStringLiteral("nl_NL"))};
  // Traced: the first line goes to the entries before any section; "abc" parses with key 0; the
  // "[" in 10017's line opens section "nr", so 10017 itself is lost; 10016 keeps the "=" inside
  // its text.
  WriteFile(f.companyDir.filePath("xx.lng"),
            "10003 = Before any section\n"
            "[TfmMain]\n"
            "10015 = Transacties\n"
            "\n"
            "  10016   =  Bron = origineel  \n"
            "abc = Not a number\n"
            "10017 = Rij [nr]\n"  // a "[" opens section "nr"
            "10018 = After the bracket\n"
            "[Open\n"
            "10019 = In an unclosed section\n");
  f.translator.SetLanguage("xx");

  TRecordingWindow main;
  f.translator.Translate(&main);
  // The text is everything after the first "=", trimmed, and a key that is not a number becomes 0.
  EXPECT_EQ(main.Texts, (QMap<quint16, QString>{
                            {10015, "Transacties"}, {10016, "Bron = origineel"}, {0, "Not a number"}}));

  TRecordingWindow bracket(QStringLiteral("nr"));
  f.translator.Translate(&bracket);
  EXPECT_EQ(bracket.Texts, (QMap<quint16, QString>{{10018, "After the bracket"}}));

  TRecordingWindow open(QStringLiteral("Open"));
  f.translator.Translate(&open);
  // A "[" without a closing bracket still names a section, here "Open".
  EXPECT_EQ(open.Texts, (QMap<quint16, QString>{{10019, "In an unclosed section"}}));

  // A window without a section of its own gets the entries before the first section.
  TRecordingWindow other(QStringLiteral("TfmOther"));
  f.translator.Translate(&other);
  EXPECT_EQ(other.Texts, (QMap<quint16, QString>{{10003, "Before any section"}}));
}

TEST(OrbelinTranslatorTest, StoredLanguageWithoutTranslationTranslatesNothing) {
  TTranslatorFixture f{QLocale(QStringLiteral("de_DE"))};
  f.translator.SetLanguage("de");
  TRecordingWindow window;
  f.translator.Translate(&window);
  ASSERT_FALSE(window.Texts.isEmpty());

  window.Texts.clear();
  // The language is stored even though neither a file nor a carried translation exists for it.
  f.translator.SetLanguage("nl");  // as a stored "language" would
  EXPECT_EQ(f.translator.Language(), "nl");
  EXPECT_TRUE(window.Texts.isEmpty());
  // One PostTranslate for the "de" translation and one more for the switch to "nl", which hands
  // over no text.
  EXPECT_EQ(window.PostTranslateCount, 2);
}

TEST(OrbelinTranslatorTest, SwitchingLanguageRetranslatesRegisteredWindowsOnly) {
  TTranslatorFixture f{QLocale(QStringLiteral("en_US"))};
  f.translator.SetLanguage("en");
  TRecordingWindow kept, removed;
  f.translator.Translate(&kept);
  f.translator.Translate(&removed);
  // 3 is two Translate calls plus one retranslation by SetLanguage("fr"), so the second Translate
  // call did not add a second registration.
  f.translator.Translate(&kept);  // registered once
  f.translator.RemoveForm(&removed);

  f.translator.SetLanguage("fr");
  EXPECT_EQ(kept.Texts.value(10036), "Langue");
  EXPECT_EQ(kept.PostTranslateCount, 3);
  // The removed window keeps the English text it received before its removal.
  EXPECT_EQ(removed.Texts.value(10036), "Language");
  EXPECT_FALSE(f.translator.IsRegistered(&removed));
}

TEST(OrbelinTranslatorTest, LanguageMenuListsAvailableLanguagesSorted) {
  TTranslatorFixture f{QLocale(QStringLiteral("en_US"))};
  WriteFile(f.companyDir.filePath("nl.lng"), "[TfmMain]\n10003 = Bladeren\n");
  f.translator.SetLanguage("en-ca");
  const QList<TLanguageMenuEntry> entries = f.translator.LanguageMenuEntries();

  QStringList codes, captions, checked;
  for (const TLanguageMenuEntry& e : entries) {
    codes << e.Code;
    captions << e.Caption;
    if (e.Checked) checked << e.Code;
  }
  // One entry per language, sorted by caption, which begins with the code.
  EXPECT_EQ(codes, (QStringList{"de", "en", "en-ca", "es", "fr", "it", "nl", "pl", "pt", "ru", "uk"}))
      << captions.join(" | ").toStdString();
  // Only the language last set is checked.
  EXPECT_EQ(checked, QStringList{"en-ca"});
  // A language's own name, whatever country's locale was met first; the country only for a
  // translation made for it.
  for (const char* caption : {"de - Deutsch", "en - English", "en - English ( Canada )", "nl - Nederlands",
                              "pt - português", "uk - українська"})
    EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;
}

// Every carried file holds exactly the sections and keys of the English one, each with a text.
TEST(OrbelinTranslatorTest, CarriedFilesHaveEnglishKeys) {
  // No folders are added, so GetLanguageFile can only read the carried files.
  TOrbelinTranslator translator(QStringLiteral("Fennolix"), QLocale(QStringLiteral("nl_NL")));
  auto keysOf = [&](const QString& code) -> QMap<QString, QList<quint16>> {
    QStringList lines;
    EXPECT_TRUE(translator.GetLanguageFile(code, lines)) << code.toStdString();
    QMap<QString, QList<quint16>> keys;
    const auto sections = TOrbelinTranslator::SplitSections(lines);
    for (auto it = sections.begin(); it != sections.end(); ++it) {
      for (const QString& line : it.value()) {
        TTranslateEntry e;
        EXPECT_TRUE(TOrbelinTranslator::ParseEntry(line, e));
        // Key 0 would mean a line whose key is not a number, as in FileFormat.
        EXPECT_NE(e.Key, 0) << code.toStdString() << ": " << line.toStdString();
        EXPECT_FALSE(e.Text.isEmpty()) << code.toStdString() << ": " << line.toStdString();
        EXPECT_FALSE(keys[it.key()].contains(e.Key)) << code.toStdString() << " repeats " << e.Key;
        // The default hint is a sentence: it once ended in a stray slash.
        if (e.Key == 10461) {
          EXPECT_FALSE(e.Text.endsWith(u'/')) << code.toStdString();
        }
        keys[it.key()].append(e.Key);
      }
    }
    return keys;
  };
  const auto english = keysOf("en");
  // QMap returns its keys sorted, so this also fixes the set of sections.
  EXPECT_EQ(english.keys(), (QStringList{"TfmMain", "TfmSelfTranslate", "credits"}));
  int carried = 0;
  for (QDirIterator it(":/i18n"); it.hasNext();) {
    const QString name = QFileInfo(it.next()).fileName();
    // The code is the file name after its first four characters, lower-cased, with "_" turned into
    // "-"; a name ending in "en_CA" gives "en-ca".
    const QString code = name.mid(4).toLower().replace(u'_', u'-');
    EXPECT_EQ(keysOf(code), english) << code.toStdString();
    ++carried;
  }
  // Ten carried files, which match the ten codes left in the language menu once the "nl" file from
  // disk is taken out.
  EXPECT_EQ(carried, 10);
}

}  // namespace
