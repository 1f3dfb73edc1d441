#pragma once

// The frame the list pages share: the page's scroll area under its loading layer, and the title
// row's "Muat Ulang" pair (an outlined button for a wide row, a round icon for a narrow one).
//
//   const KerangkaHalaman k = pasangKerangkaHalaman(this, QStringLiteral("bayar"), QStringLiteral("Memuat …"));
//   const TombolMuatUlang mu = buatMuatUlang([hidup] { if (hidup) hidup->segarkan(); });

#include <QString>
#include <QWidget>
#include <functional>

class QScrollArea;
class QWidget;

namespace lotwise {

class IkonBulat;
class LapisanMuat;
class Tombol;

struct KerangkaHalaman {
    QScrollArea *gulir = nullptr;
    LapisanMuat *lapisan = nullptr;
};

// Fills `halaman` edge to edge with a frameless scroll area ("<awalan>.gulir", never scrolling
// sideways; `tegakSelalu`: its vertical bar always shown) under a loading layer
// ("<awalan>.lapisan") that says `pesanMuat`. The page sets the scroll area's content.
KerangkaHalaman pasangKerangkaHalaman(QWidget *halaman, const QString &awalan, const QString &pesanMuat,
                                      bool tegakSelalu = false);

// The content of a page's scroll area. The scroll area gives it the height of its content at
// the viewport's width, but never less than its minimum height, and that minimum is the height
// at the narrowest width (wrapped titles, tiles stacked one per row): the page would scroll far
// past its last row into space nothing paints. Its minimum is therefore its minimum width only.
class IsiGulir : public QWidget {
public:
    explicit IsiGulir(QWidget *parent = nullptr)
        : QWidget(parent)
    {
    }
    QSize minimumSizeHint() const override { return {QWidget::minimumSizeHint().width(), 0}; }
};

struct TombolMuatUlang {
    Tombol *tombol = nullptr;  // "muatUlang"
    IkonBulat *ikon = nullptr; // "muatUlangIkon"
};

// Both run `aksi`; with `titikPanduan` both carry the guide anchor "muatUlang".
TombolMuatUlang buatMuatUlang(const std::function<void()> &aksi, bool titikPanduan = true);

} // namespace lotwise
