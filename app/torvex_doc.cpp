#include "app/torvex_doc.h"

#include "app/board_painter.h"
#include "app/board_screen_globals.h"
#include "engine/setup_rules.h"

namespace torvex {

CTORVEXDoc::CTORVEXDoc() = default;

CTORVEXDoc::~CTORVEXDoc()
{
    if (theDocument == this) theDocument = nullptr;
}

bool CTORVEXDoc::OnNewDocument()
{
    boardPainter.InitLayout();
    newGame(game, false, true);
    return true;
}

}  // namespace torvex
