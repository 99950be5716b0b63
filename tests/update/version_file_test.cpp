/*
 * Tests parsing of the update version file and the comparison of version strings. Parse reads
 * key=value lines ending in LF or CRLF, allows spaces around '=', skips unknown keys and lines
 * without '=', requires a version, and keeps a digest only when it is 64 hexadecimal characters.
 * Versions are compared numerically by dotted components, ignoring any text suffix and treating
 * missing components as zero.
 */
#include "update/version_file.h"

#include <gtest/gtest.h>

TEST(VersionFile, ReadsItsEntriesAndIgnoresOthers) {
  const QString digest(64, u'a');
  TVersionFile file;
  ASSERT_TRUE(TVersionFile::Parse("product=Fennolix\r\nversion = 3.4.0.0\r\n"
                                  "description=Faster PDF reading\r\nsha256=" +
                                      digest.toUpper().toLatin1() + "\r\nnotes\r\n",
                                  file));
  EXPECT_EQ(file.Version, "3.4.0.0");
  EXPECT_EQ(file.Description, "Faster PDF reading");
  EXPECT_EQ(file.Sha256, digest);  // compared in lower case
}

TEST(VersionFile, TextWithoutVersionIsNoVersionFile) {
  TVersionFile file;
  // An HTML page, such as a server's error answer, is not taken for a version file.
  EXPECT_FALSE(TVersionFile::Parse("<html><body>Not found</body></html>", file));
  // Without a version line the text is rejected.
  EXPECT_FALSE(TVersionFile::Parse("description=x\n", file));
}

TEST(VersionFile, DigestThatIsNotSha256CountsAsAbsent) {
  // Too short, the right length but not hexadecimal, and absent: each still parses, with the
  // digest left empty.
  for (const char* text : {"version=1\nsha256=abc\n", "version=1\nsha256=" 
                           "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz\n",
                           "version=1\n"}) {
    TVersionFile file;
    ASSERT_TRUE(TVersionFile::Parse(text, file)) << text;
    EXPECT_TRUE(file.Sha256.isEmpty()) << text;
  }
}

TEST(VersionFile, ComparesVersionsAsNumbers) {
  struct TCase {
    const char* Offered;
    const char* Running;
    bool Newer;
  };
  const TCase cases[] = {
      {"3.3.2.0", "3.3.2.0", false},
      {"3.10.0.0", "3.9.0.0", true},   // as strings 3.10 would sort first
      {"3.9.0.0", "3.10.0.0", false},
      {"3.3.2.1", "3.3.2.0", true},
      {"3.3.2.0", "3.3.2.0-web", false},  // the origin text does not count
      {"3.3.2.0-web", "3.3.2.0", false},
      {"3.3.3.0", "3.3.2.0-web", true},
      {"3.4", "3.3.9.9", true},           // missing components are 0
      {"3.4", "3.4.0.0", false},
      {"", "3.3.2.0", false},
      {"new", "3.3.2.0", false},
      {"3.x.1", "1.0", false},
      {"4.0", "", true},
  };
  // An offered version that is empty or not numeric is never newer, while an empty running version
  // counts as older than "4.0".
  for (const TCase& c : cases)
    EXPECT_EQ(IsNewerVersion(c.Offered, c.Running), c.Newer) << c.Offered << " vs " << c.Running;
  EXPECT_LT(CompareVersions("3.9", "3.10"), 0);
  // Trailing zero components do not change the comparison.
  EXPECT_EQ(CompareVersions("3.10.0", "3.10"), 0);
}
