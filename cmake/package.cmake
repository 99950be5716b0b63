# The Debian package: `cpack -G DEB` in a release build folder, or scripts/package.
# Its dependencies are read from the shared libraries the installed program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fennolix)
set(CPACK_PACKAGE_VENDOR Quillbrook)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quillbrook <support@quillbrook.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert bank and credit-card statements into spreadsheets")
set(CPACK_PACKAGE_DESCRIPTION
  "Fennolix Converter reads PDF statements, scanned ones too through text recognition, and OFX,\n\
QFX, QBO and QIF files, shows their transactions in a grid for review and writes them to CSV\n\
files, XLSX or XLS workbooks, CSV layouts for accounting programs, JSON or the clipboard. From\n\
the command line it converts without a window: fennolix INPUT... -o OUTPUT (.csv, .xlsx, .xls or\n\
.json), or one output per statement with --output-dir; fennolix --help lists the options.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.quillbrook.example/fennolix/)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not found above, being no linked libraries: Tesseract is opened at run time, reads nothing
# without its English data, and the pages it reads are drawn with the standard PDF fonts' faces
# where a statement does not embed them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libtesseract${FX_TESSERACT_SOVERSION}, tesseract-ocr-eng, fonts-urw-base35")
# The toolkit's own dialog texts and the recognition data of the interface's other languages.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, tesseract-ocr-deu, tesseract-ocr-fra, \
tesseract-ocr-spa, tesseract-ocr-por, tesseract-ocr-ita, tesseract-ocr-nld, tesseract-ocr-pol, \
tesseract-ocr-rus, tesseract-ocr-ukr")
include(CPack)
