# The Debian package: `cpack -G DEB` in a release build folder, or scripts/package.
# Its dependencies are read from the shared libraries the installed program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fennolix)
set(CPACK_PACKAGE_VENDOR Quillbrook)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quillbrook <support@quillbrook.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert bank and credit-card statements into spreadsheets")
set(CPACK_PACKAGE_DESCRIPTION
  "Fennolix Converter reads PDF statements that carry a text layer and OFX, QFX, QBO and QIF\n\
files, shows their transactions in a grid for review and writes them to CSV files, XLSX or XLS\n\
workbooks, CSV layouts for accounting programs or the clipboard. Given input files and an output\n\
name ending in .csv it converts without a window.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.quillbrook.example/fennolix/)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened at run time rather than linked, so not found above.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libtesseract${FX_TESSERACT_SOVERSION}")
# Not a linked library, so not found above: the toolkit's own dialog texts in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
include(CPack)
