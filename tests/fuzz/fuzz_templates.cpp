// Arbitrary bytes into the template reader, with the engine's components registered. Whatever reads
// must write, read back from what was written, and instantiate.

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/EngineComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/TemplateLoader.h"
#include "engine/platform/Log.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

// Reads the input as a template, writes it to text, reads that text again and instantiates the
// second template, so the copy is built from what the writer produced. The registry and the engine
// are made on the first call and shared by later runs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static hx::ComponentRegistry registry = [] {
        hx::Log::setLevel(hx::LogLevel::Error);
        hx::ComponentRegistry r;
        hx::registerEngineComponents(r);
        return r;
    }();
    static hx::Engine engine(std::make_unique<hx::HeadlessBackend>(64, 64));
    const hx::TemplateLoader loader(registry);
    std::string error;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<hx::Template> tpl = loader.read(bytes, "fuzz.json", &error);
    if (!tpl) {
        // With a start position of 0, rfind tests only the beginning of the message: 0 means it
        // opens with the name, anything else that it does not.
        if (error.rfind("fuzz.json", 0) != 0) {
            std::abort(); // every failure names the file
        }
        return 0;
    }
    std::string first;
    if (!loader.write(*tpl, first, &error, false)) {
        std::abort();
    }
    std::shared_ptr<hx::Template> again = loader.read(first, "again.json", &error);
    if (!again) {
        std::abort();
    }
    // The engine outlives the run, so the copy is destroyed here and not left for the next input.
    if (hx::Entity* copy = hx::instantiate(*again)) {
        hx::destroyImmediate(copy);
    }
    return 0;
}
