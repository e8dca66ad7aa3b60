#pragma once
// The suite's version, written here and nowhere else. The resource scripts and the tests
// include this file; the build makes the manifest from app.manifest.in with it, and the
// Makefile names the package after it.
#define ORVANA_VERSION_MAJOR 1
#define ORVANA_VERSION_MINOR 0
#define ORVANA_VERSION_BUILD 60093
#define ORVANA_VERSION_REVISION 19

#define ORVANA_VERSION_STRING_(x) #x
#define ORVANA_VERSION_STRING(x) ORVANA_VERSION_STRING_(x)
// As the version resource writes it: "1, 0, 60093, 19".
#define ORVANA_VERSION_TEXT                                                         \
    ORVANA_VERSION_STRING(ORVANA_VERSION_MAJOR) ", " ORVANA_VERSION_STRING(ORVANA_VERSION_MINOR) ", " \
    ORVANA_VERSION_STRING(ORVANA_VERSION_BUILD) ", " ORVANA_VERSION_STRING(ORVANA_VERSION_REVISION)
// Dotted: "1.0.60093.19".
#define ORVANA_VERSION_DOTTED                                                       \
    ORVANA_VERSION_STRING(ORVANA_VERSION_MAJOR) "." ORVANA_VERSION_STRING(ORVANA_VERSION_MINOR) "." \
    ORVANA_VERSION_STRING(ORVANA_VERSION_BUILD) "." ORVANA_VERSION_STRING(ORVANA_VERSION_REVISION)
