// hexpack: packs content/ into the AB/ archives the game opens. Fails (non-zero exit) on any content
// error, so a broken picture or table breaks the build rather than the game.

#include "tools/pack/Packer.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Exit code 2 marks a bad command line, apart from the 1 that main returns for a failed pack.
int usage() {
    std::fprintf(stderr, "usage: hexpack --content DIR --out DIR [--check] [--only ARCHIVE] "
                         "[--contact-sheet PNG] [--stamp FILE] [--threads N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    hexpack::PackOptions options;
    std::string stamp;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Steps i onto the option's value, so the loop does not read that value as an option. With
        // nothing left it leaves i alone and gives null.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--check") {
            // The name is tested before value() runs, so an unknown argument consumes nothing. A
            // known option in last place, such as a trailing "--out", gets null and falls through
            // to usage.
            options.checkOnly = true;
        } else if ((arg == "--content" || arg == "--out" || arg == "--only" || arg == "--contact-sheet" ||
                    arg == "--stamp" || arg == "--threads") &&
                   (v = value()) != nullptr) {
            if (arg == "--content") {
                options.content = v;
            } else if (arg == "--out") {
                options.out = v;
            } else if (arg == "--only") {
                options.only = v;
            } else if (arg == "--contact-sheet") {
                options.contactSheet = v;
            } else if (arg == "--stamp") {
                stamp = v;
            } else {
                // Text that is not a number gives 0, which PackOptions takes as one thread per
                // core.
                options.threads = std::atoi(v);
            }
        } else {
            return usage();
        }
    }
    // A check needs no output folder; the content folder is required either way.
    if (options.content.empty() || (options.out.empty() && !options.checkOnly)) {
        return usage();
    }
    auto start = std::chrono::steady_clock::now();
    hexpack::Diagnostics diag;
    hexpack::PackStats stats;
    bool ok = hexpack::Packer(options).run(diag, stats);
    diag.print(stderr);
    if (!ok) {
        std::fprintf(stderr, "hexpack: failed with %zu error(s)\n", diag.errors().size());
        return 1;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("hexpack: %s %d archive(s), %d unchanged, %d object(s) in %.2f s\n",
                options.checkOnly ? "checked" : "wrote", stats.written, stats.unchanged, stats.objects,
                seconds);
    // Reached only after a successful run, so a failed pack leaves an earlier stamp as it was.
    // Opening with "w" rewrites the file each time.
    if (!stamp.empty()) {
        if (FILE* f = std::fopen(stamp.c_str(), "w")) {
            std::fputs("packed\n", f);
            std::fclose(f);
        }
    }
    return 0;
}
