#pragma once

// The one add/edit dialog of every master table: the controls of the tab's form fields, filled
// from the edited record, their option lists (with parent/child cascades), the checks, the save
// through the form's own save and its outcome. An add whose answer was lost is looked up in
// Kavera's list before another "Tambah" is offered, so a record is never added twice.
//
//   QCoro::Task<HasilForm> t = bukaForm(this, api, tab, rek, proyekId);

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <map>
#include <memory>
#include <optional>

#include "models/teks_isian.h"
#include "screens/master/master_spek.h"
#include "widgets/kerangka_dialog.h"

namespace lotwise {

class DialogMotion;
class IsianForm;
class KakiSimpan;

// How the form closed.
struct HasilForm {
    bool tersimpan = false; // a save succeeded (or a lost add was found in Kavera)
    bool ditulis = false;   // a save went out, whatever its outcome
};

class DialogForm : public KerangkaDialog {
    Q_OBJECT

public:
    DialogForm(KlienMaster api, TabMaster tab, std::optional<RekMaster> rek, std::optional<QString> proyekId,
               QPointer<DialogMotion> dialog, std::shared_ptr<HasilForm> hasil, QWidget *parent = nullptr);
    ~DialogForm() override;

    // As high as the window less 80, from 360 to 900; the body scrolls.

    // ---- state
    const QList<IsianMaster> &isian() const { return _isian; }
    bool siap() const { return _siap; }
    bool mengirim() const { return _mengirim; }
    const std::optional<QString> &galat() const { return _galat; }
    const std::optional<QString> &pesan() const { return _pesan; }
    // The options of a choice field as offered (outside values of the record included).
    QList<PilihanMaster> pilihan(const QString &kunci) const { return _pilihan.value(kunci); }
    // Why the options of a dependant could not be read after its parent's choice; nothing
    // while they are read or once they are there.
    std::optional<QString> galatPilihan(const QString &kunci) const
    {
        const auto it = _galatInduk.constFind(kunci);
        return it == _galatInduk.cend() ? std::nullopt : std::optional<QString>(*it);
    }
    // The raw value of a field: the typed text of the text kinds, else the kept value.
    QString nilaiMentah(const QString &kunci) const;
    // The values the save would get now.
    NilaiForm nilaiForm() const;
    // Whether the last add's outcome is unknown and Kavera's list must be looked at before a
    // resend.
    bool perluPeriksa() const { return _perluPeriksa; }

    // ---- parts
    QWidget *kontrol(const QString &kunci) const { return _kontrol.value(kunci); }
    IsianForm *isianTeks(const QString &kunci) const;
    KakiSimpan *kaki() const { return _kaki; }

    // ---- actions (as the controls do)
    void setTeks(const QString &kunci, const QString &teks);
    // A choice (pilihan: the option id, "" for "–"); runs the cascade.
    void pilih(const QString &kunci, const QString &id);
    // Toggles one option of a banyak field.
    void alihkan(const QString &kunci, const QString &id);
    void setCentang(const QString &kunci, bool dicentang);
    void setTanggal(const QString &kunci, const QString &ymd);
    QCoro::Task<void> muat();
    // Reads again the options of a dependant whose read failed ("Coba lagi" under the field).
    QCoro::Task<void> ulangPilihan(QString kunci);
    QCoro::Task<void> kirim();
    void batal();

Q_SIGNALS:
    void selesaiMuat();
    void selesaiKirim();
    void selesaiInduk(const QString &kunci);

private:
    void _pasang(const QList<IsianMaster> &isian);
    QCoro::Task<void> _gantiInduk(QString kunci);
    // Reads the options of a dependant for its parent's current value.
    QCoro::Task<void> _muatAnak(QString kunci);
    QCoro::Task<void> _periksa(NilaiForm nilai);
    void _bangunIsi();
    QWidget *_isianWidget(const IsianMaster &f, QWidget *parent);
    void _perbaruiKaki();
    void _perbaruiPilihan(const QString &kunci);
    const IsianMaster *_field(const QString &kunci) const;
    bool _dikunci(const IsianMaster &f) const;
    QString _label(const IsianMaster &f) const;

    KlienMaster _api;
    TabMaster _tab;
    std::optional<RekMaster> _rek;
    std::optional<QString> _proyekId;
    std::shared_ptr<HasilForm> _hasil;

    QList<IsianMaster> _isian;
    std::map<QString, std::unique_ptr<TeksIsian>> _pengendali;
    QHash<QString, QString> _nilai;
    QHash<QString, QList<PilihanMaster>> _pilihan;
    QHash<QString, QString> _galatInduk; // dependants whose read after a parent's change failed
    QSet<QString> _memuatInduk;          // dependants being read after a parent's change
    std::optional<QString> _galat;
    bool _siap = false;
    bool _mengirim = false;
    std::optional<QString> _pesan;
    bool _isianDimuat = false;
    bool _perluPeriksa = false;

    QHash<QString, QPointer<QWidget>> _kontrol;
    QHash<QString, QPointer<IsianForm>> _teksWidget;
    QList<QPointer<QWidget>> _kosongkan; // the dates' clear buttons, hidden while saving
    QPointer<QWidget> _badan;
    KakiSimpan *_kaki = nullptr;
};

// Opens the form over the window of `konteks` (a tap outside does not close it) and says how it
// closed.
QCoro::Task<HasilForm> bukaForm(QWidget *konteks, KlienMaster api, TabMaster tab, std::optional<RekMaster> rek,
                                std::optional<QString> proyekId);

} // namespace lotwise
