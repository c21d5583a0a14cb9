# The Debian binary package kelvoru_<version>_<arch>.deb (`cmake --build build --target package`,
# or `make package`): the files of `cmake --install` under /usr, stripped, with the library
# dependencies computed by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvoru)
set(CPACK_PACKAGE_VENDOR "the kelvoru developers")
set(CPACK_PACKAGE_CONTACT "${KELVORU_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installs with DESTDIR, so that CMAKE_INSTALL_PREFIX is /usr while the rules run: the
# desktop entry then names the launcher at its installed path.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KELVORU_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The window's columns line up with these fonts; it works without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-ipafont-mincho)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "decimal digits of pi, in a window or a terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "kelvoru computes pi to one of fifteen sizes, from 16,384 to 268,435,456\n"
    "decimal digits, with the Gauss-Legendre iteration on numbers multiplied\n"
    "through a fast Fourier transform. A run needs about 3.5 bytes of memory per\n"
    "digit and parks every other intermediate number in scratch files.\n"
    ".\n"
    "It comes as a Qt window (kelvoru, with a menu entry) and a terminal\n"
    "program (kelvoru-cli). Both write the digits to pi.dat, log each run in\n"
    "pi.log and keep the best time of every size in kiroku.dat.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})

# No source package: the source is the git tree.
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
