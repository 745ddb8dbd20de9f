// The pop-up's type is complete here, so that its owner can be destroyed with the document.
#include "vizadu/engine/doc_support_state.h"

#include "vizadu/ui/completion_popup.h"

DocSupport::DocSupport() = default;
DocSupport::~DocSupport() = default;
