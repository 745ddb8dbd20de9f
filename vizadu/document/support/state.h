// What the document's support operations keep between calls: the chart's list settings and the
// unused marks they compute, the print job's state, the auto-completion pop-up, and a few working
// words of the entry line.
//
// Invariants: the unused marks name accounts by number and are recomputed with every chart list;
// the print state lives from the start of a print job to its end; the pop-up, once made, lives as
// long as the document.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct Compte;
namespace ui {
class Window;
}

// The auto-completion pop-up is a window of the UI: the UI gives the document the factory that makes
// it (for the entry line, owned by mainWindow), and the document keeps what it made as a plain window.
using CompletionPopupFactory = std::function<std::unique_ptr<ui::Window>(ui::Window* mainWindow)>;

// The state a print job keeps on the document; the printing code derives its own from it.
class DocPrintState {
public:
    virtual ~DocPrintState() = default;
};

// The chart's list settings: which categories it lists and whether it lists used accounts only, on
// the screen and when printed.
struct ReglagesPlan {
    std::uint16_t categories = 0xFFFF;       // account category bits listed
    std::int32_t seulsUtilises = 0;          // the screen lists used accounts only
    std::int32_t seulsUtilisesImpression = 0;// a printed chart lists used accounts only
};

struct DocSupport {
    DocSupport();
    ~DocSupport();
    DocSupport(const DocSupport&) = delete;
    DocSupport& operator=(const DocSupport&) = delete;

    ReglagesPlan plan;
    std::set<std::string> inutilises;        // numbers of the accounts marked unused
    std::vector<Compte*> comptesPlan;        // borrowed: the chart's accounts in list order
    std::string compteImpression;            // account of the extract being printed
    std::unique_ptr<DocPrintState> printState;
    CompletionPopupFactory popupFactory;
    std::unique_ptr<ui::Window> popup;
    std::string texteTous;                   // first item of the record combos offering "all"
    std::int32_t modeSaisieSpecial = 0;      // entry-line mode word
    std::int32_t* dateGelFin = nullptr;      // where a freeze end goes; null: the document's freeze day
};
