// Resource modules: the program's own resource set (French) and the language libraries that carry the
// same ids in another language. One module is current; text, dialog, menu, accelerator and tool-bar
// lookups read it first and fall back to the program's own set for what it lacks.
#pragma once

#include <memory>
#include <string>

#include "platform/rc/resources.h"

namespace rc {

// One compiled set of resources, from the program itself or from a loaded language library. A module
// loaded from a library keeps that library mapped for as long as the module lives.
class Module {
public:
    // A module over tables that live as long as the program (the set built into the program).
    explicit Module(const Tables& tables);
    // A module over tables owned by a loaded library; `library` keeps it loaded.
    Module(const Tables& tables, std::shared_ptr<void> library);

    // Each returns the entry with this id, or null when the module has none.
    const std::string* FindString(int id) const;
    const DialogTemplate* FindDialog(int id) const;
    const Menu* FindMenu(int id) const;
    const AcceleratorTable* FindAccelerators(int id) const;
    const ToolBar* FindToolBar(int id) const;
    const ImageEntry* FindImage(ImageKind kind, int id) const;

    const Tables& GetTables() const { return *tables_; }

private:
    const Tables* tables_;
    std::shared_ptr<void> library_;
};

using ModulePtr = std::shared_ptr<const Module>;

// Name of the C function every language library exports; it returns the library's tables.
inline constexpr const char kLibraryEntrySymbol[] = "vedrin_rc_tables";
using LibraryEntry = const Tables* (*)();

// Loads a language library by its bare file name (e.g. "libvizadu-deu.so") from the folder of the running
// program only, never through the system's search path. Null when the name is not a bare file name, the
// file is missing, or it is not a resource library; no message is shown.
ModulePtr LoadLibraryModule(const std::string& fileName);

// --- The registry of the running program ---

// Installs the program's own resource set, whose texts are in `language` (a code such as "FRA"); it is
// current until another module is selected.
void SetProgramModule(const Tables& tables, std::string language = "FRA");
// The program's own module; null before SetProgramModule.
ModulePtr ProgramModule();
// The module in use: the selected language module, else the program's own.
ModulePtr CurrentModule();
// Makes `module`, whose texts are in `language`, current; null returns to the program's own module and
// its language.
void SetCurrentModule(ModulePtr module, std::string language = {});
// Code of the language of the module in use ("FRA", "DEU", ...).
std::string CurrentLanguage();

// --- Lookups in the module in use, falling back to the program's own module ---

// The text of string `id`; empty when neither module has it.
std::string LoadString(int id);
// The text of string `id` in `module` alone; empty when it has none.
std::string LoadStringFrom(const Module& module, int id);

// Each returns null when neither module has the entry. A language module that was current once stays
// loaded until the program ends, so a returned pointer never dangles.
const DialogTemplate* FindDialog(int id);
const Menu* FindMenu(int id);
const AcceleratorTable* FindAccelerators(int id);
const ToolBar* FindToolBar(int id);
const ImageEntry* FindImage(ImageKind kind, int id);

}  // namespace rc
