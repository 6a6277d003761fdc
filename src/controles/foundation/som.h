#pragma once
// The tones of the notices, synthesised in memory as WAVE sound (22050 Hz, mono,
// 16-bit PCM) and played through the default audio output. Where there is no
// audio device the tones are silent and nothing fails.

#include <QByteArray>
#include <QVector>

namespace mesalto::controles {

struct TNotaSom {
    double Freq;  // hertz; 0 or less is silence
    int Ms;
};

// The notes of tones 1..4; empty for any other number.
QVector<TNotaSom> NotasDoTom(quint8 tom);
// The WAVE image of a sequence of notes.
QByteArray SintetizarWave(const QVector<TNotaSom>& notas);
// The cached WAVE image of tone 1..4, built at first use; empty for 0.
QByteArray WaveDoAviso(quint8 tom);
// Plays a tone asynchronously, cutting the one playing; nothing for tone 0 or
// without an audio output.
void TocarTomDoAviso(quint8 tom);

} // namespace mesalto::controles
