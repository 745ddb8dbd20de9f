/*
 * Runs the document side of the MDI program: documents and their save flow, templates that make a
 * document with its frame and view, and a manager that spreads New, Open, Save-all and Close over
 * the templates. Each template owns its documents in documents_; a document only keeps raw view
 * pointers, which are detached on close or destruction. The Save command goes DoFileSave, DoSave,
 * AskSaveAsPath when there is no path, then OnSaveDocument and SetPathName.
 */
#include "platform/ui/document.h"

#include <algorithm>

#include "platform/ui/frame.h"
#include "platform/ui/services.h"
#include "platform/ui/view.h"

namespace ui {

namespace {
// The question before closing a changed document, the Save As title and the failed-save message;
// the program's string table holds them.
constexpr unsigned kAskToSave = 61699;
constexpr unsigned kSaveAsTitle = 61441;
constexpr unsigned kSaveFailed = 61698;

constexpr int kFileSave = 57603;
constexpr int kFileSaveAs = 57604;

// Splits on either slash, so "C:\a\b.txt" and "/a/b.txt" both give "b.txt"; a path with no
// separator comes back whole.
std::string FileTitle(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

Document::Document() {
    OnCommand(kFileSave, [this] { DoFileSave(); });
    // The empty path makes DoSave always ask for a name, even when the document has a path.
    OnCommand(kFileSaveAs, [this] { DoSave({}, true); });
    // Save has nothing to do for an unchanged document; Save As always may run.
    OnUpdateCommandUI(kFileSave, [this](CmdUI& ui) { ui.Enable(IsModified()); });
}

Document::~Document() {
    // Iterates a copy of views_, so the loop is unaffected if SetDocument changes the list.
    for (View* v : std::vector<View*>(views_)) v->SetDocument(nullptr);
}

void Document::SetPathName(std::string path) {
    path_ = std::move(path);
    SetTitle(FileTitle(path_));
}

void Document::SetTitle(std::string title) { title_ = std::move(title); }

void Document::AddView(View* view) {
    // Adding a view twice keeps one entry.
    if (std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
}

void Document::RemoveView(View* view) { std::erase(views_, view); }

void Document::UpdateAllViews(View* sender, LPARAM hint) {
    for (View* v : std::vector<View*>(views_))
        if (v != sender) v->OnUpdate(sender, hint);
}

bool Document::OnNewDocument() {
    // The base versions only clear the modified flag and succeed.
    modified_ = false;
    return true;
}

bool Document::OnOpenDocument(const std::string&) {
    modified_ = false;
    return true;
}

bool Document::OnSaveDocument(const std::string&) {
    modified_ = false;
    return true;
}

bool Document::SaveModified() {
    if (!IsModified()) return true;
    const std::string question = LoadString(kAskToSave);
    // Yes returns the save's own result, so a failed save or a cancelled Save As dialog keeps the
    // close from going ahead; Cancel or any other answer returns false.
    switch (AfxMessageBox(FormatMessageText(question, {title_}), MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES: return DoFileSave();
        case IDNO: return true;
        default: return false;
    }
}

void Document::ReportSaveFailure(const std::string&) {
    const std::string failed = LoadString(kSaveFailed);
    // An empty string from the table shows no message at all.
    if (!failed.empty()) AfxMessageBox(failed, MB_OK | MB_ICONWARNING);
}

bool Document::DoFileSave() { return DoSave(path_, true); }

std::string Document::AskSaveAsPath() const {
    FileDialogRequest request;
    request.save = true;
    request.title = LoadString(kSaveAsTitle);
    // Only '/' splits off the folder here, while FileTitle also accepts '\', so a path with only
    // backslashes proposes a file name but no folder.
    const auto slash = path_.find_last_of('/');
    if (slash != std::string::npos) request.folder = path_.substr(0, slash);
    // A document never saved proposes its title, such as "Text1".
    request.fileName = path_.empty() ? title_ : FileTitle(path_);
    if (template_ != nullptr) {
        // The filter pairs the display name with a pattern, e.g. "Text|*.txt".
        request.filter = template_->FilterName() + "|*." + template_->Extension();
        request.defaultExtension = template_->Extension();
    }
    request.overwritePrompt = true;
    // The dialog is owned by the first view, or by nothing when the document has no view.
    Window* owner = views_.empty() ? nullptr : views_.front();
    std::optional<FileDialogResult> chosen = CurrentServices().ChooseFile(owner, request);
    return chosen && !chosen->paths.empty() ? chosen->paths.front() : std::string();
}

bool Document::DoSave(const std::string& path, bool replace) {
    const std::string target = path.empty() ? AskSaveAsPath() : path;
    // An empty target means the user cancelled the dialog or it returned no path.
    if (target.empty()) return false;
    if (!OnSaveDocument(target)) {
        ReportSaveFailure(target);
        return false;
    }
    // With replace false the document keeps its path and title (a saved copy); saving under the
    // same path also leaves the title alone.
    if (replace && target != path_) SetPathName(target);
    return true;
}

DocTemplate::DocTemplate(int menuId, std::string extension, std::string filterName, Factories factories)
    : menuId_(menuId), extension_(std::move(extension)), filterName_(std::move(filterName)),
      factories_(std::move(factories)) {}

DocTemplate::~DocTemplate() = default;

Document* DocTemplate::OpenDocumentFile(MDIFrameWnd& mainFrame, const std::string& path) {
    std::unique_ptr<Document> doc = factories_.document();
    // Set before OnNewDocument or OnOpenDocument so those overrides can already use
    // GetDocTemplate.
    doc->template_ = this;
    if (path.empty()) {
        // On refusal the unique_ptr frees the document before any frame exists.
        if (!doc->OnNewDocument()) return nullptr;
        // The counter grows only on a successful New and is never reset: with filter name "Text"
        // the titles go "Text1", "Text2", and so on.
        doc->SetTitle(filterName_ + std::to_string(++untitled_));
    } else {
        if (!doc->OnOpenDocument(path)) return nullptr;
        doc->SetPathName(path);
    }
    std::unique_ptr<MDIChildWnd> frame = factories_.frame();
    MDIChildWnd* child = mainFrame.AddChild(std::move(frame), doc->GetTitle());
    View* view = child->OnCreateClient(factories_.view);
    // The view is attached only after the client is created, then the layout and initial update
    // run.
    view->SetDocument(doc.get());
    child->RecalcLayout();
    child->InitialUpdateFrame();
    mainFrame.MDIActivate(child);
    // The template takes ownership last; the returned pointer stays valid until CloseDocument
    // erases it.
    documents_.push_back(std::move(doc));
    return documents_.back().get();
}

void DocTemplate::CloseDocument(Document& document) {
    // Runs while the views are still attached to the document.
    document.OnCloseDocument();
    // A frame may hold several views of the document (the panes of its splitter): each frame goes once.
    std::vector<MDIChildWnd*> children;
    for (View* view : std::vector<View*>(document.Views())) {
        view->SetDocument(nullptr);
        auto* child = dynamic_cast<MDIChildWnd*>(view->GetParentFrame());
        // Splitter panes share a frame, so each frame is collected once.
        if (child != nullptr && std::find(children.begin(), children.end(), child) == children.end()) children.push_back(child);
    }
    for (MDIChildWnd* child : children)
        if (child->GetMDIFrame() != nullptr) child->GetMDIFrame()->DestroyChild(child);
    // Erasing destroys the document, so the reference is dangling from here on.
    std::erase_if(documents_, [&](const auto& d) { return d.get() == &document; });
}

void DocManager::AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate) {
    templates_.push_back(std::move(docTemplate));
}

Document* DocManager::OnFileNew(MDIFrameWnd& mainFrame) {
    if (templates_.empty()) return nullptr;
    return templates_.front()->OpenDocumentFile(mainFrame, {});
}

Document* DocManager::OnFileOpen(MDIFrameWnd& mainFrame) {
    FileDialogRequest request;
    request.mustExist = true;
    for (const auto& t : templates_) {
        // Filters of all templates are joined with "|" in the order they were added.
        if (!request.filter.empty()) request.filter += "|";
        request.filter += t->FilterName() + "|*." + t->Extension();
    }
    std::optional<FileDialogResult> chosen = CurrentServices().ChooseFile(&mainFrame, request);
    if (!chosen || chosen->paths.empty()) return nullptr;
    return OpenDocumentFile(mainFrame, chosen->paths.front());
}

Document* DocManager::FindOpenDocument(const std::string& path) const {
    for (const auto& t : templates_)
        for (const auto& d : t->Documents())
            if (!path.empty() && d->GetPathName() == path) return d.get();
    return nullptr;
}

Document* DocManager::OpenDocumentFile(MDIFrameWnd& mainFrame, const std::string& path) {
    if (Document* open = FindOpenDocument(path)) {
        if (!open->Views().empty())
            if (auto* child = dynamic_cast<MDIChildWnd*>(open->Views().front()->GetParentFrame())) mainFrame.MDIActivate(child);
        return open;
    }
    if (templates_.empty()) return nullptr;
    // The first template is the fallback when no extension matches.
    DocTemplate* chosen = templates_.front().get();
    const auto dot = path.find_last_of('.');
    // Everything after the last dot counts, so "a.txt" gives "txt", "dir.v2/file" gives "v2/file"
    // (no match) and a path without a dot gives "".
    const std::string ext = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    for (const auto& t : templates_)
        if (t->Extension() == ext) chosen = t.get();
    return chosen->OpenDocumentFile(mainFrame, path);
}

bool DocManager::SaveAllModified() {
    for (const auto& t : templates_)
        for (const auto& d : t->Documents())
            if (!d->SaveModified()) return false;
    return true;
}

void DocManager::CloseAllDocuments() {
    for (const auto& t : templates_)
        while (!t->Documents().empty()) t->CloseDocument(*t->Documents().back());
}

std::size_t DocManager::DocumentCount() const {
    std::size_t n = 0;
    for (const auto& t : templates_) n += t->Documents().size();
    return n;
}

}  // namespace ui
