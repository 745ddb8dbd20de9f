/*
 * Keeps a program-wide list of holders that each constructor joins and each destructor leaves, so
 * ShowAll can reach every other holder's window. A holder owns at most one window, and Show keeps
 * the one it already has.
 */
#include "vizadu/document/core/modeless_holder.h"

#include <algorithm>
#include <vector>

namespace {

// Every holder of the program; windows belong to the UI thread, and so does this list.
std::vector<CModelessDlgHolder*>& Holders()
{
    static std::vector<CModelessDlgHolder*> holders;
    return holders;
}

}  // namespace

CModelessDlgHolder::CModelessDlgHolder() { Holders().push_back(this); }

CModelessDlgHolder::~CModelessDlgHolder()
{
    DestroyWindow();
    auto& holders = Holders();
    // The holder leaves the list as it goes, so ShowAll never reaches a destroyed holder.
    holders.erase(std::remove(holders.begin(), holders.end(), this), holders.end());
}

void CModelessDlgHolder::DestroyWindow()
{
    if (!m_window) return;
    m_window->DestroyWindow();
    // Reset after the window destroys itself, so a second call finds nothing and returns.
    m_window.reset();
}

void CModelessDlgHolder::Show(std::unique_ptr<CModelessDialog> window, ui::Window* owner)
{
    if (m_window) {
        m_window->SetFocus();
        if (!m_window->IsClosing()) m_window->ShowWindow(true);
    } else {
        m_window = std::move(window);
    }
    m_owner = owner;
}

int CModelessDlgHolder::Refresh(int refreshValue) { return m_window ? m_window->Refresh(refreshValue) : 0; }

void CModelessDlgHolder::ShowAll(int command, bool thisOnly)
{
    if (command != kShow && command != kHide) return;
    if (m_window && !m_window->IsClosing()) m_window->ShowWindow(command == kShow);
    if (thisOnly) return;
    // Other windows are only ever hidden here, closing or not.
    for (CModelessDlgHolder* other : Holders())
        if (other != this && other->m_window) other->m_window->ShowWindow(false);
}
