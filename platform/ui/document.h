// Documents, document templates and the document manager. A document holds its path, title and
// modified flag and knows its views; a template makes the document, its child frame and its view for
// one kind of file; the manager runs New, Open and Close over the templates and finds a document
// already open.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/command.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"

namespace ui {

class View;
class MDIChildWnd;
class MDIFrameWnd;
class DocTemplate;
class Menu;

class Document : public CmdTarget {
public:
    // Save (57603) and Save As (57604) are the document's own commands: the active view routes them here.
    Document();
    ~Document() override;

    const std::string& GetPathName() const { return path_; }  // UTF-8, empty for a new document
    void SetPathName(std::string path);
    const std::string& GetTitle() const { return title_; }
    void SetTitle(std::string title);
    // A document whose content keeps its own modified flag answers and sets that one too.
    virtual bool IsModified() const { return modified_; }
    virtual void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    DocTemplate* GetDocTemplate() const { return template_; }

    const std::vector<View*>& Views() const { return views_; }
    void AddView(View* view);
    void RemoveView(View* view);
    // OnUpdate on every view but the sender.
    void UpdateAllViews(View* sender, LPARAM hint = 0);

    // Overridables; false reports failure (the document is then not opened or not saved).
    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const std::string& path);
    virtual bool OnSaveDocument(const std::string& path);
    virtual void OnCloseDocument() {}
    // Tells the user a save under path failed: the general "the save failed" message. A document
    // that knows why says so instead.
    virtual void ReportSaveFailure(const std::string& path);
    // Asks "save changes?" when modified: Yes saves (false when that fails), No discards, Cancel
    // answers false.
    virtual bool SaveModified();

    // Save: under the document's path, or under a name asked for when it has none yet.
    bool DoFileSave();
    // Saves under `path`; an empty path asks for a name with the Save As dialog (the current path or
    // title proposed). With `replace` the document takes the path it was saved under. A failed save
    // says so and answers false; it never removes a file, since OnSaveDocument replaces the target only
    // once the new one is complete.
    bool DoSave(const std::string& path, bool replace = true);

private:
    friend class DocTemplate;
    // The name a Save As proposes and the folder it starts in; empty when the user cancels.
    std::string AskSaveAsPath() const;
    std::string path_;
    std::string title_;
    bool modified_ = false;
    std::vector<View*> views_;
    DocTemplate* template_ = nullptr;
};

// Makes the document, child frame and view of one kind of document in the MDI main frame.
class DocTemplate {
public:
    struct Factories {
        std::function<std::unique_ptr<Document>()> document;
        std::function<std::unique_ptr<MDIChildWnd>()> frame;
        std::function<std::unique_ptr<View>()> view;
    };
    // `menuId`: the menu bar shown while a document of this kind is active; `extension` without the dot.
    DocTemplate(int menuId, std::string extension, std::string filterName, Factories factories);
    ~DocTemplate();

    int MenuId() const { return menuId_; }
    // The menu bar shown while a document of this kind is active (null: the main frame's own).
    void SetMenu(std::unique_ptr<Menu> menu) { menu_ = std::move(menu); }
    Menu* GetMenu() const { return menu_.get(); }
    const std::string& Extension() const { return extension_; }
    const std::string& FilterName() const { return filterName_; }
    // Opens the file (a new document when the path is empty) in a new child frame of `mainFrame`;
    // null when the document refused to open, with nothing left behind.
    Document* OpenDocumentFile(MDIFrameWnd& mainFrame, const std::string& path);
    // Closes the document: its frames and views go, then the document.
    void CloseDocument(Document& document);
    const std::vector<std::unique_ptr<Document>>& Documents() const { return documents_; }

private:
    int menuId_;
    std::string extension_;
    std::string filterName_;
    Factories factories_;
    std::unique_ptr<Menu> menu_;
    std::vector<std::unique_ptr<Document>> documents_;
    int untitled_ = 0;
};

class DocManager {
public:
    void AddDocTemplate(std::unique_ptr<DocTemplate> docTemplate);
    const std::vector<std::unique_ptr<DocTemplate>>& Templates() const { return templates_; }
    // New document of the first template.
    Document* OnFileNew(MDIFrameWnd& mainFrame);
    // Asks for a file (the file dialog service) and opens it; null when cancelled or refused.
    Document* OnFileOpen(MDIFrameWnd& mainFrame);
    // Activates the document when the path is already open, else opens it with the template of its
    // extension (the first template when none matches).
    Document* OpenDocumentFile(MDIFrameWnd& mainFrame, const std::string& path);
    Document* FindOpenDocument(const std::string& path) const;
    // SaveModified on every document; false when one was cancelled.
    bool SaveAllModified();
    void CloseAllDocuments();
    std::size_t DocumentCount() const;

private:
    std::vector<std::unique_ptr<DocTemplate>> templates_;
};

}  // namespace ui
