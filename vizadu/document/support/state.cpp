// The pop-up's window type is complete here, so that its owner can be destroyed with the document.
#include "vizadu/document/support/state.h"

#include "platform/ui/window.h"

DocSupport::DocSupport() = default;
DocSupport::~DocSupport() = default;
