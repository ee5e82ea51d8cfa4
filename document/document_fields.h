// StateBlock fields owned by the document subsystem.
#pragma once

struct LineNode;

struct DocumentFields {
  LineNode* document;              // head of the current document's line list
  const char* memory_text_cursor;  // next byte of a document read from memory text
};
