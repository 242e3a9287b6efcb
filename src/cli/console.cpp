#include "console.h"

#include <unicode/ustring.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarnivo::cli {

std::string utf8FromUtf16(std::u16string_view text) {
    // At most three UTF-8 bytes per UTF-16 unit (a surrogate pair gives four for two units).
    std::string out(text.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                       static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) {
        return {};
    }
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::vector<std::string> utf8Arguments(int argc, const char16_t* const* argv) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i) {
        args.push_back(utf8FromUtf16(argv[i]));
    }
    return args;
}

void keepLineEnds([[maybe_unused]] std::FILE* stream) {
#ifdef _WIN32
    std::fflush(stream);
    _setmode(_fileno(stream), _O_BINARY);
#endif
}

bool keepOrderBetween([[maybe_unused]] std::FILE* first, [[maybe_unused]] std::FILE* second) {
#ifdef _WIN32
    return true;
#else
    struct stat a {};
    struct stat b {};
    if (fstat(fileno(first), &a) != 0 || fstat(fileno(second), &b) != 0) {
        return true;
    }
    if (a.st_dev != b.st_dev || a.st_ino != b.st_ino) {
        return false;
    }
    // One character device that is no terminal (/dev/null, /dev/zero) keeps no order.
    return !S_ISCHR(a.st_mode) || isatty(fileno(first)) != 0;
#endif
}

void useUtf8Console() {
    keepLineEnds(stdout);
    keepLineEnds(stderr);
#ifdef _WIN32
    // Only a console has a code page; pipes and files take the bytes as they are.
    SetConsoleOutputCP(CP_UTF8);
#endif
}

} // namespace tarnivo::cli
