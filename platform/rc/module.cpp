// Resource modules, the loading of language libraries and the registry of the module in use.
#include "platform/rc/module.h"

#include <algorithm>
#include <mutex>

#include "platform/base/dynlib.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"

namespace rc {
namespace {

// Linear scan: with duplicate ids the first entry wins; nullptr when none matches. The pointer
// points into the vector, so it lasts as long as the tables.
template <typename Entry>
const Entry* FindById(const std::vector<Entry>& entries, int id)
{
    auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    return it == entries.end() ? nullptr : &*it;
}

// program is the fallback module; current stays null until SetCurrentModule, and each language
// string belongs to the module beside it.
struct Registry {
    std::mutex mutex;
    ModulePtr program;
    std::string programLanguage;
    ModulePtr current;
    std::string currentLanguage;
    // Language modules that were current once. They stay loaded so that a template or text handed out
    // while they were in use never points into an unloaded library.
    std::vector<ModulePtr> retired;
};

Registry& TheRegistry()
{
    // A function-local static, so it is built on first use and that construction is thread-safe.
    static Registry registry;
    return registry;
}

// Lookup in the module in use, then in the program's own module.
template <typename Find>
auto FindWithFallback(Find find)
{
    Registry& r = TheRegistry();
    // The shared pointers are copied under the lock and the search runs without it; the copies
    // keep both modules alive during the lookup even if another thread swaps the current one.
    ModulePtr current, program;
    {
        std::lock_guard lock(r.mutex);
        current = r.current;
        program = r.program;
    }
    // decltype does not evaluate its operand, so naming *program here is harmless even when
    // program is null; it only yields the finder's pointer type.
    decltype(find(*program)) found = nullptr;
    if (current)
        found = find(*current);
    // The program's module answers only what the current module lacks, e.g. a string id a language
    // library does not define.
    if (!found && program)
        found = find(*program);
    return found;
}

}  // namespace

Module::Module(const Tables& tables) : tables_(&tables) {}

// library_ keeps the shared library loaded for as long as the module, so tables_ keeps pointing
// into mapped memory.
Module::Module(const Tables& tables, std::shared_ptr<void> library)
    : tables_(&tables), library_(std::move(library))
{
}

const std::string* Module::FindString(int id) const
{
    auto it = tables_->strings.find(id);
    return it == tables_->strings.end() ? nullptr : &it->second;
}

const DialogTemplate* Module::FindDialog(int id) const { return FindById(tables_->dialogs, id); }
const Menu* Module::FindMenu(int id) const { return FindById(tables_->menus, id); }
const ToolBar* Module::FindToolBar(int id) const { return FindById(tables_->toolBars, id); }

const AcceleratorTable* Module::FindAccelerators(int id) const
{
    return FindById(tables_->accelerators, id);
}

// Images are keyed by kind and id together, so the same id can exist once per kind.
const ImageEntry* Module::FindImage(ImageKind kind, int id) const
{
    auto it = std::find_if(tables_->images.begin(), tables_->images.end(),
                           [&](const ImageEntry& e) { return e.kind == kind && e.id == id; });
    return it == tables_->images.end() ? nullptr : &*it;
}

ModulePtr LoadLibraryModule(const std::string& fileName)
{
    auto library = std::make_shared<plat::DynLib>();
    // Only plat::Error is caught; any other exception from loading reaches the caller.
    try {
        *library = plat::DynLib(plat::ProgramFolder(), fileName);
    } catch (const plat::Error&) {
        return nullptr;  // a missing or unusable library leaves the language as it was, silently
    }
    // A library without the entry symbol, or whose entry returns no tables, yields nullptr, and
    // releasing `library` on that return unloads it again.
    auto entry = reinterpret_cast<LibraryEntry>(library->Symbol(kLibraryEntrySymbol));
    const Tables* tables = entry ? entry() : nullptr;
    if (!tables)
        return nullptr;
    return std::make_shared<const Module>(*tables, std::move(library));
}

void SetProgramModule(const Tables& tables, std::string language)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Each call replaces the program module outright; the old one is not added to retired.
    r.program = std::make_shared<const Module>(tables);
    r.programLanguage = std::move(language);
}

ModulePtr ProgramModule()
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return r.program;
}

ModulePtr CurrentModule()
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Null when neither a current nor a program module has been set.
    return r.current ? r.current : r.program;
}

void SetCurrentModule(ModulePtr module, std::string language)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // The outgoing module is retired unless it is the program's own or already listed: switching A
    // to B and back to A keeps one copy of A. Passing a null module returns lookups to the program
    // module.
    if (r.current && r.current != r.program &&
        std::find(r.retired.begin(), r.retired.end(), r.current) == r.retired.end())
        r.retired.push_back(r.current);
    r.current = std::move(module);
    r.currentLanguage = std::move(language);
}

std::string CurrentLanguage()
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Picks the language by the same test as CurrentModule, so the two always describe the same
    // module.
    return r.current ? r.currentLanguage : r.programLanguage;
}

std::string LoadString(int id)
{
    const std::string* text = FindWithFallback([id](const Module& m) { return m.FindString(id); });
    // A missing id yields an empty string, indistinguishable from a defined empty text.
    return text ? *text : std::string();
}

std::string LoadStringFrom(const Module& module, int id)
{
    // No fallback to the program module here, unlike LoadString.
    const std::string* text = module.FindString(id);
    return text ? *text : std::string();
}

const DialogTemplate* FindDialog(int id)
{
    return FindWithFallback([id](const Module& m) { return m.FindDialog(id); });
}

const Menu* FindMenu(int id)
{
    return FindWithFallback([id](const Module& m) { return m.FindMenu(id); });
}

const AcceleratorTable* FindAccelerators(int id)
{
    return FindWithFallback([id](const Module& m) { return m.FindAccelerators(id); });
}

const ToolBar* FindToolBar(int id)
{
    return FindWithFallback([id](const Module& m) { return m.FindToolBar(id); });
}

const ImageEntry* FindImage(ImageKind kind, int id)
{
    return FindWithFallback([kind, id](const Module& m) { return m.FindImage(kind, id); });
}

}  // namespace rc
