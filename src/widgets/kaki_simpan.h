#pragma once

// The foot of a saving form: the problem text that keeps "Simpan" off, "Batal" and the save
// button, side by side in a wide window and the buttons under the text in a narrow one.
//
//   KakiSimpan::Opsi o{.awalan = QStringLiteral("bayar"), .labelSimpan = QStringLiteral("Simpan Pembayaran")};
//   auto *kaki = new KakiSimpan(o, Layar::sempit(this), [hidup] { ... }, [hidup] { ... });
//   kaki->perbarui(masalah(), _sibuk, !_sibuk && !masalah(), Layar::sempit(this));

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace lotwise {

class TeksTema;
class Tombol;

class KakiSimpan : public QWidget {
    Q_OBJECT

public:
    struct Opsi {
        // The object names: "<awalan>.kaki", ".masalah", ".batal", ".simpan" (and ".galat").
        QString awalan;
        // The save button's label in a wide window, and in a narrow one (none: "Simpan").
        QString labelSimpan;
        std::optional<QString> labelSimpanSempit = std::nullopt;
        // The save button's share of the row beside "Batal" in a narrow window.
        int bagianSimpan = 1;
        // The failed save's text stands in the foot, above the problem, in place of it.
        bool denganGalat = false;
    };

    KakiSimpan(const Opsi &opsi, bool sempit, std::function<void()> batal, std::function<void()> simpan,
               QWidget *parent = nullptr);

    TeksTema *teksMasalah() const { return _teksMasalah; }
    // Only with `denganGalat`; null otherwise.
    TeksTema *teksGalat() const { return _teksGalat; }
    Tombol *tombolBatal() const { return _batal; }
    Tombol *tombolSimpan() const { return _simpan; }

    // Shows the form's state: its problem, whether it saves, whether the save may be pressed, the
    // window's width and (with `denganGalat`) the failed save's text.
    void perbarui(const std::optional<QString> &masalah, bool sibuk, bool bisaSimpan, bool sempit,
                  const std::optional<QString> &galat = std::nullopt);

private:
    QString _label(bool sempit) const;
    Opsi _opsi;
    TeksTema *_teksGalat = nullptr;
    TeksTema *_teksMasalah = nullptr;
    Tombol *_batal = nullptr;
    Tombol *_simpan = nullptr;
};

} // namespace lotwise
