#pragma once

// The state of one opening of the onboarding dialog and its rules, apart from the views: the
// page shown, the answers, the filled, ticked and busy items, the search, and how an answer
// becomes a follow-up note. The dialog (screens/onboarding) shows it and asks; everything here
// is tested without widgets. Items are identified by their index in the session.

#include <QDate>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "services/auth_service.h"
#include "services/langkah_tugas.h"

namespace lotwise {

struct CatatanTL;

class KeadaanOnboarding : public QObject {
    Q_OBJECT

public:
    // In a demonstration the items noted today start answered ("<alasan> — <Oleh>, <hh:mm>").
    KeadaanOnboarding(SesiOnboarding sesi, UserSession session, bool demo, QObject *parent = nullptr);
    ~KeadaanOnboarding() override;

    const SesiOnboarding &sesi() const { return _sesi; }
    const UserSession &session() const { return _session; }
    bool demo() const { return _demo; }

    // ---- pages: 0 the greeting, 1 … m the sections, m + 1 the end page
    int halaman() const { return _halaman; }
    const QStringList &bagian() const; // distinct section labels in order of first appearance
    int m() const { return int(bagian().size()); }
    bool diBagian() const { return _halaman >= 1 && _halaman <= m(); }
    bool diAkhir() const { return _halaman > m(); }
    QString b() const; // the label of the section shown ("" outside section pages)
    QList<int> barisBagian(const QString &label) const;
    bool beres(const QString &label) const;
    bool bolehIsi(int i) const;
    // Items of the shown section without an answer (0 outside section pages).
    int belumDijawab() const;

    // Moves to page n (clamped), clearing the ticks and the search.
    void ke(int n);
    // On a section page only when the section is done; from the greeting always. True when it moved.
    bool lanjut();
    void kembali() { ke(_halaman - 1); }

    // ---- answers
    const QHash<int, QString> &jawaban() const { return _jawaban; }
    const QSet<int> &diisi() const { return _diisi; }
    const QSet<int> &dipilih() const { return _dipilih; }
    const QSet<int> &sibuk() const { return _sibuk; }
    bool berubah() const { return _berubah; }
    int jumlahAlasan() const { return int(_jawaban.size() - _diisi.size()); } // "Dijawab dengan alasan"
    int jumlahDiisi() const { return int(_diisi.size()); }                    // "Langsung diisi"

    void centang(int i, bool dipilih);
    void batalPilih();
    // Records one answer: unless the item's latest note of today has this reason, writes a note
    // (kunci, grup, t, isi) and waits for it; then the answer, the filled mark, saatDijawab.
    // In a demonstration only the answer. A failure passes on (busy mark cleared). The text is
    // trimmed and cut to kMaksAlasan; a blank one, an index outside the session or a call after
    // tutup() records nothing.
    QCoro::Task<void> catat(int i, QString t, bool isi);
    // The same reason for every listed item (isi no), side by side; the ticks go at once.
    QCoro::Task<void> jawabSemua(QList<int> indeks, QString t);
    // The dialog has closed: later results of running recordings and fill-now actions are dropped.
    void tutup();
    bool tertutup() const { return _tertutup; }

    // ---- the section page's search and ticks
    void setCari(const QString &teks); // trimmed
    const QString &cari() const { return _cari; }
    // The rows of the shown section that match every search word, in order.
    QList<int> barisTampil() const;
    // Visible rows not empty and all ticked; some visible rows ticked but not all of them; the
    // select-all tap (unticks every visible row when all are ticked, else ticks them all).
    bool semuaDipilih() const;
    bool sebagianDipilih() const;
    void pilihSemua();
    // The reasons offered for a bulk answer: those of the section's first item.
    QStringList alasanSekaligus() const;

    // ---- texts
    // "pagi" (0–10), "siang" (11–14), "sore" (15–17), "malam" (18–23).
    static QString bagianHari(const QTime &jam);
    // "Selamat <bagian>, <first word of the employee name, else of the user name>."
    static QString salam(const QTime &jam, const UserSession &session);
    // ⌈4 × n / 60⌉ within 1 … 60.
    static int menit(int jumlahItem);
    // The step panel's width at a dialog width, or nothing below 1180: 26 % within 300 … 380.
    static std::optional<qreal> lebarPanelKiri(qreal lebar);
    static constexpr qreal kLebarPanel = 1180;
    // "<alasan> — <Oleh>, <hh:mm>" of a colleague's note (the demonstration's answers).
    static QString jawabanDemo(const CatatanTL &catatan);
    // "Terakhir (<oleh>, <dd/mm/yyyy>): <alasan>" (table, `kurung`) or "Terakhir <oleh>, …"
    // (cards); the author with its comma left out when empty.
    static QString teksTerakhir(const CatatanTL &catatan, bool kurung);
    // The search text of an item: judul (else pertanyaan), keterangan and the info lines, lower case.
    static QString teksCari(const LangkahTugas &item);
    // "<BAGIAN>  ·  BAGIAN <k> DARI <m>".
    QString kepalaBagian() const;
    // The explanation under the section's title.
    QString penjelasan(bool sempit) const;
    // The marker of "Alasan lain…" in the reason menus and sheet: U+0000 then "lain".
    static const QString &penandaLain();
    // A free reason's longest length (characters).
    static constexpr int kMaksAlasan = 500;

Q_SIGNALS:
    // Any change of the state; the views rebuild from it.
    void diubah();

private:
    SesiOnboarding _sesi;
    UserSession _session;
    bool _demo;
    int _halaman = 0;
    mutable std::optional<QStringList> _bagian;
    QHash<int, QString> _jawaban;
    QSet<int> _diisi;
    QSet<int> _dipilih;
    QSet<int> _sibuk;
    QHash<int, int> _berjalan; // recordings running per item (a bulk answer may overlap a row's)
    bool _berubah = false;
    bool _tertutup = false;
    QString _cari;
    mutable std::optional<QStringList> _teksCari; // teksCari of every item, made on first search
    std::shared_ptr<bool> _hidup;
};

} // namespace lotwise
