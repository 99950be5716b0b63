#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <memory>

#include "shell/web_addresses.h"

// The program is installed once into a temporary prefix, as `cmake --install` would do it for a
// user, and the installed tree is checked with the desktop's own validators and MIME tools.

namespace {

const QString kAppId = QStringLiteral("example.fennolix.Converter");
const QString kExamples = QStringLiteral(FX_SOURCE_DIR "/examples/");
const int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

struct TToolRun {
  bool started = false;
  int exitCode = -1;
  QString output;  // standard output and error together
};

TToolRun RunTool(const QString& program, const QStringList& args,
                 const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
  TToolRun run;
  const QString path = QStandardPaths::findExecutable(program);
  if (path.isEmpty() && !QFileInfo(program).isExecutable()) {
    run.output = program + " is missing: scripts/bootstrap installs it";
    return run;
  }
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(path.isEmpty() ? program : path, args);
  p.closeWriteChannel();
  run.started = p.waitForFinished(300000);
  run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  run.output = QString::fromLocal8Bit(p.readAll());
  return run;
}

// Key=value pairs of the [Desktop Entry] group.
QHash<QString, QString> ReadDesktopEntry(const QString& fileName) {
  QHash<QString, QString> keys;
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return keys;
  bool inGroup = false;
  while (!f.atEnd()) {
    const QString line = QString::fromUtf8(f.readLine()).trimmed();
    if (line.startsWith('[')) {
      inGroup = line == QStringLiteral("[Desktop Entry]");
    } else if (inGroup && line.contains('=') && !line.startsWith('#')) {
      const qsizetype eq = line.indexOf('=');
      keys.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
  }
  return keys;
}

// The text of every element with the given name, in document order.
QStringList XmlTexts(const QString& fileName, const QString& element) {
  QStringList texts;
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return texts;
  QXmlStreamReader xml(&f);
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == element)
      texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
  }
  return texts;
}

QStringList XmlAttributes(const QString& fileName, const QString& element, const QString& attribute) {
  QStringList values;
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return values;
  QXmlStreamReader xml(&f);
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == element)
      values << xml.attributes().value(attribute).toString();
  }
  return values;
}

class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    FPrefix = std::make_unique<QTemporaryDir>();
    const TToolRun run = RunTool(QStringLiteral(FX_CMAKE_COMMAND),
                                 {"--install", FX_BINARY_DIR, "--prefix", FPrefix->path()});
    FInstalled = run.started && run.exitCode == 0;
    FInstallLog = run.output;
  }
  static void TearDownTestSuite() { FPrefix.reset(); }

  void SetUp() override { ASSERT_TRUE(FInstalled) << FInstallLog.toStdString(); }

  static QString Installed(const QString& relative) { return FPrefix->path() + "/" + relative; }
  static QString DesktopFile() { return Installed("share/applications/" + kAppId + ".desktop"); }
  static QString MetainfoFile() { return Installed("share/metainfo/" + kAppId + ".metainfo.xml"); }
  static QString MimeFile() { return Installed("share/mime/packages/" + kAppId + ".xml"); }

  static inline std::unique_ptr<QTemporaryDir> FPrefix;
  static inline bool FInstalled = false;
  static inline QString FInstallLog;
};

TEST_F(InstallTest, PutsProgramAndIconsInTheUsualPlaces) {
  EXPECT_TRUE(QFileInfo(Installed("bin/fennolix")).isExecutable());
  EXPECT_TRUE(QFileInfo::exists(DesktopFile()));
  EXPECT_TRUE(QFileInfo::exists(MetainfoFile()));
  EXPECT_TRUE(QFileInfo::exists(MimeFile()));

  const QString svg = Installed("share/icons/hicolor/scalable/apps/" + kAppId + ".svg");
  EXPECT_EQ(XmlAttributes(svg, "svg", "viewBox").size(), 1) << "no scalable icon";
  for (int size : kIconSizes) {
    const QString name =
        Installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size) + kAppId + ".png");
    QImageReader png(name);
    ASSERT_TRUE(png.canRead()) << name.toStdString();
    EXPECT_EQ(png.size(), QSize(size, size)) << name.toStdString();
  }
}

TEST_F(InstallTest, DesktopEntryIsValidAndNamesWhatWasInstalled) {
  const TToolRun check = RunTool("desktop-file-validate", {DesktopFile()});
  EXPECT_TRUE(check.started && check.exitCode == 0 && check.output.trimmed().isEmpty())
      << check.output.toStdString();

  const auto entry = ReadDesktopEntry(DesktopFile());
  // The menu starts the installed program with the chosen files.
  const QStringList exec = entry.value("Exec").split(' ', Qt::SkipEmptyParts);
  ASSERT_EQ(exec.size(), 2);
  EXPECT_TRUE(QFileInfo(Installed("bin/" + exec[0])).isExecutable()) << exec[0].toStdString();
  EXPECT_EQ(exec[1], "%F");

  const QString icon = entry.value("Icon");
  EXPECT_TRUE(QFileInfo::exists(Installed("share/icons/hicolor/16x16/apps/" + icon + ".png")))
      << icon.toStdString();
  EXPECT_TRUE(QFileInfo::exists(Installed("share/icons/hicolor/scalable/apps/" + icon + ".svg")))
      << icon.toStdString();

  // Every file type the program declares is offered, and PDF, which the system already knows.
  const QStringList offered = entry.value("MimeType").split(';', Qt::SkipEmptyParts);
  QStringList wanted = XmlAttributes(MimeFile(), "mime-type", "type");
  EXPECT_EQ(wanted.size(), 4);
  wanted << "application/pdf";
  for (const QString& type : wanted) EXPECT_TRUE(offered.contains(type)) << type.toStdString();
}

TEST_F(InstallTest, MetainfoIsValidAndPointsAtTheDesktopEntry) {
  const TToolRun check = RunTool("appstream-util", {"validate-relax", "--nonet", MetainfoFile()});
  EXPECT_TRUE(check.started && check.exitCode == 0) << check.output.toStdString();

  EXPECT_EQ(XmlTexts(MetainfoFile(), "launchable"), QStringList{kAppId + ".desktop"});
  EXPECT_EQ(XmlTexts(MetainfoFile(), "id"), QStringList{kAppId});
  const QStringList images = XmlTexts(MetainfoFile(), "image");
  ASSERT_EQ(images.size(), 1);
  // The screenshot is published under the home address as it lies in the source tree.
  const QStringList home = XmlTexts(MetainfoFile(), "url");
  ASSERT_EQ(home.size(), 1);
  EXPECT_EQ(home[0], WebAddresses::Home()) << "the metainfo names another site than the program";
  ASSERT_TRUE(home[0].startsWith("https://") && images[0].startsWith(home[0]))
      << images[0].toStdString();
  const QString screenshot = QStringLiteral(FX_SOURCE_DIR "/") + images[0].mid(home[0].size());
  EXPECT_TRUE(QImageReader(screenshot).canRead()) << screenshot.toStdString();
}

// The MIME package is compiled together with the system's own, as the package manager does on
// installation, and the file types are then asked of Qt's MIME database reading only that.
TEST_F(InstallTest, MimePackageNamesStatementFilesByExtensionAndOfxByContent) {
  QTemporaryDir share;
  const QString mimeDir = share.path() + "/mime";
  ASSERT_TRUE(QDir().mkpath(mimeDir + "/packages"));
  const QDir system(QStringLiteral("/usr/share/mime/packages"), QStringLiteral("*.xml"));
  for (const QString& name : system.entryList(QDir::Files))
    ASSERT_TRUE(QFile::copy(system.filePath(name), mimeDir + "/packages/" + name));
  ASSERT_TRUE(QFile::copy(MimeFile(), mimeDir + "/packages/" + kAppId + ".xml"));

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("PKGSYSTEM_ENABLE_FSYNC", "0");
  const TToolRun update = RunTool("update-mime-database", {mimeDir}, env);
  ASSERT_TRUE(update.started && update.exitCode == 0) << update.output.toStdString();
  // The tool goes on past a package it cannot parse; the types it read each get a file.
  for (const QString& type : XmlAttributes(MimeFile(), "mime-type", "type"))
    ASSERT_TRUE(QFileInfo::exists(mimeDir + "/" + type + ".xml")) << update.output.toStdString();

  qputenv("XDG_DATA_HOME", share.path().toUtf8());
  qputenv("XDG_DATA_DIRS", share.path().toUtf8());
  const QMimeDatabase db;

  QTemporaryDir files;
  const struct {
    const char* example;
    const char* name;
    const char* type;
  } kByName[] = {
      {"credit-card.ofx", "statement.ofx", "application/x-ofx"},
      {"credit-card.ofx", "STATEMENT.OFX", "application/x-ofx"},
      {"credit-card.ofx", "statement.qfx", "application/vnd.intu.qfx"},
      {"credit-card.ofx", "statement.qbo", "application/vnd.intu.qbo"},
      {"checking.qif", "checking.qif", "application/x-qif"},
  };
  for (const auto& c : kByName) {
    const QString name = files.path() + "/" + c.name;
    ASSERT_TRUE(QFile::copy(kExamples + c.example, name));
    EXPECT_EQ(db.mimeTypeForFile(name).name().toStdString(), c.type) << c.name;
  }
  // Programs that open OFX are offered QFX and QBO files too; text editors all of them.
  for (const char* type : {"application/vnd.intu.qfx", "application/vnd.intu.qbo"})
    EXPECT_TRUE(db.mimeTypeForName(type).inherits("application/x-ofx")) << type;
  for (const char* type : {"application/x-ofx", "application/x-qif"})
    EXPECT_TRUE(db.mimeTypeForName(type).inherits("text/plain")) << type;

  QFile ofx(kExamples + "credit-card.ofx");
  ASSERT_TRUE(ofx.open(QIODevice::ReadOnly));
  const struct {
    QByteArray data;
    const char* type;
  } kByContent[] = {
      {ofx.readAll(), "application/x-ofx"},
      {"\xEF\xBB\xBF\r\n  OFXHEADER:100\r\nDATA:OFXSGML\r\n", "application/x-ofx"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\"?>\n<OFX><SIGNONMSGSRSV1>",
       "application/x-ofx"},
      {"<OFX>\n<!-- response -->\n<SIGNONMSGSRSV1>\n", "application/x-ofx"},
      {"<?xml version=\"1.0\"?>\n<note><to>bank</to></note>\n", "application/xml"},
      {"!Type:Bank\nD03/01/2024\nT2,450.00\n^\n", "application/x-qif"},
  };
  for (const auto& c : kByContent)
    EXPECT_EQ(db.mimeTypeForData(c.data).name().toStdString(), c.type)
        << c.data.left(40).toStdString();
}

// The installed program carries everything it needs: it converts the bundled example by itself.
TEST_F(InstallTest, InstalledProgramConvertsTheExample) {
  QTemporaryDir home;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
  env.insert("HOME", home.path());
  env.insert("XDG_CONFIG_HOME", home.path() + "/.config");
  const QString out = home.path() + "/out.csv";
  const TToolRun run =
      RunTool(Installed("bin/fennolix"), {kExamples + "checking.qif", out}, env);
  ASSERT_TRUE(run.started && run.exitCode == 0) << run.output.toStdString();

  QFile csv(out);
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  EXPECT_TRUE(csv.readAll().contains("2024-03-04,-1200.00,,1200.00,Maple Street Rentals"));
}

}  // namespace

namespace {

// A value that `cpack -G DEB` puts into the package, as the build folder configured it.
QString PackageSetting(const QString& name) {
  QFile f(QStringLiteral(FX_BINARY_DIR "/CPackConfig.cmake"));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  const QString text = QString::fromUtf8(f.readAll());
  const QRegularExpression set(QStringLiteral("set\\(%1 \"((?:[^\"\\\\]|\\\\.)*)\"\\)")
                                   .arg(QRegularExpression::escape(name)));
  return set.match(text).captured(1);
}

// A machine with only the package reads a scan: Tesseract, its English data (read for every
// interface language) and the faces of the standard fonts the pages are drawn with are
// dependencies; the other interface languages' data is recommended. The description names what
// the program reads and writes.
TEST(DebianPackage, BringsWhatReadingAScanNeedsAndSaysWhatItDoes) {
  const QStringList depends = PackageSetting("CPACK_DEBIAN_PACKAGE_DEPENDS").split(", ");
  ASSERT_GT(depends.size(), 1) << "no CPackConfig.cmake in " FX_BINARY_DIR;
  for (const char* name : {"tesseract-ocr-eng", "fonts-urw-base35"})
    EXPECT_TRUE(depends.contains(name)) << name;
  EXPECT_TRUE(depends.filter(QRegularExpression("^libtesseract[0-9]+$")).size() == 1)
      << depends.join(", ").toStdString();
  const QStringList recommends = PackageSetting("CPACK_DEBIAN_PACKAGE_RECOMMENDS").split(", ");
  for (const char* code : {"deu", "fra", "spa", "por", "ita", "nld", "pol", "rus", "ukr"})
    EXPECT_TRUE(recommends.contains(QStringLiteral("tesseract-ocr-") + code)) << code;
  const QString description = PackageSetting("CPACK_PACKAGE_DESCRIPTION");
  for (const char* said : {"scanned", "JSON", "-o OUTPUT", "--output-dir"})
    EXPECT_TRUE(description.contains(said)) << said << " in: " << description.toStdString();
  EXPECT_FALSE(description.contains("that carry a text layer"));
}

// The window takes its icon from the sizes carried inside the program.
TEST(AppIconResource, CarriesEveryRenderedSize) {
  for (int size : kIconSizes) {
    QImageReader png(QStringLiteral(":/icons/%1x%1/").arg(size) + kAppId + ".png");
    ASSERT_TRUE(png.canRead()) << size;
    EXPECT_EQ(png.size(), QSize(size, size));
  }
}

}  // namespace
