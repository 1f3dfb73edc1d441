#pragma once

#include <QByteArray>

#include <atomic>
#include <optional>

namespace lotwise::pohon_pdf {

// A quick look at the page tree of a PDF before it is handed to the PDF library, which does not
// come back from a page tree that leads back into itself. From the last /Root of the file, its
// /Pages and then every /Kids reference is followed with a set of the nodes seen (when no /Root
// leads to a catalog, as the library then rebuilds the file from its objects: from the /Pages of
// every catalog object of the file, up to a bound); the objects are
// found by their "N G obj" headers (the last definition wins), not through the cross-reference
// table, and, when a number is not among them, in the file's compressed object streams (/ObjStm,
// unfiltered or /FlateDecode, inflated within bounds). True when a node is reached a second time
// (a loop, or a node listed twice: a page tree is a tree). False when the tree is sound, cannot
// be followed this way (no /Root, objects missing) or is larger than the scan's bounds: the scan
// reads no more than it must and never fails. Its work grows with the size of the file, not
// with its square: an object's body ends at the next object's header when "endobj" is missing.
bool berulang(const QByteArray &pdf);
// The same check, stopped early once `berhenti` (when given) is set: nothing then.
std::optional<bool> berulang(const QByteArray &pdf, const std::atomic<bool> *berhenti);

} // namespace lotwise::pohon_pdf
