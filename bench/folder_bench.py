#!/usr/bin/env python3
"""The contest-program list of large folders, as a user meets it.

Makes folders of contest-program files stored with lower-case names
(f0000000.tgm, ...), as a folder shared with an emulator or a Windows machine
holds them, runs KEYTUNE in an 80x25 pseudo-terminal in each and measures:
  open  Enter on the top-level menu's contest-program line -> the list shown
  back  Esc in the contest-program editor opened from it -> the list shown again
  esc   Esc in the list -> the top-level menu: the wait that tells a lone Esc
        from the start of a key's sequence, which back includes too
  rss   the program's peak resident memory (VmHWM) after all three
A screen counts as shown at the last byte written before the output has
been quiet for --quiet ms. The sizes take turns within each run, and the
ratios are the medians of the runs' own ratios.

Usage: folder_bench.py KEYTUNE [--files 5000,50000] [--runs 3]
"""
import argparse
import fcntl
import os
import re
import pty
import select
import signal
import statistics
import struct
import sys
import tempfile
import termios
import time

DOWN, ENTER, ESC, YES = b'\x1b[B', b'\r', b'\x1b', b'y'
# The first entry of the list, which no screen before it shows.
FIRST_ENTRY = b'(F0000000.TGM)'
NAME_BYTES = 32  # the program name at the start of every contest-program record


class Program:
    """KEYTUNE on the slave side of an 80x25 pty in `folder`."""

    def __init__(self, keytune, folder):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack('HHHH', 25, 80, 0, 0))
            os.chdir(folder)
            env = {**os.environ, 'TERM': 'xterm-256color', 'LC_ALL': 'C.UTF-8'}
            os.execve(keytune, [keytune], env)

    def settle(self, quiet, first=30.0):
        """Reads until the output has been quiet for `quiet` s: the time of
        the last byte, and the bytes."""
        last, wait, output = None, first, b''
        while select.select([self.fd], [], [], wait)[0]:
            try:
                data = os.read(self.fd, 1 << 16)
            except OSError:
                data = b''
            if not data:
                break
            last, wait, output = time.perf_counter(), quiet, output + data
        return last, output

    def answer(self, key, quiet, marker=None):
        """Sends the key: seconds until the screen it brings is shown (with
        the marker's text on it), and its bytes."""
        sent = time.perf_counter()
        os.write(self.fd, key)
        output = b''
        while True:
            shown, more = self.settle(quiet)
            if shown is None:
                raise RuntimeError(f'no answer to the key {key!r}')
            output += more
            if marker is None or marker in re.sub(rb'\x1b(\[[0-?]*[ -/]*[@-~]|[()].|.)', b'', output):
                return shown - sent, output

    def peak_rss_kib(self):
        with open(f'/proc/{self.pid}/status') as status:
            return next(int(line.split()[1]) for line in status if line.startswith('VmHWM:'))

    def end(self):
        os.kill(self.pid, signal.SIGTERM)
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def saved_records(keytune, folder):
    """USERCFG.TGM and CT.TGM as KEYTUNE makes them on its first run and then
    saves them from its editors, so that the contest-program editor is left
    without a question."""
    quiet = 0.3  # longer than the pause after an answer to a question, before the save
    program = Program(keytune, folder)
    try:
        usercfg, ct = os.path.join(folder, 'USERCFG.TGM'), os.path.join(folder, 'CT.TGM')
        # The start-up check beeps and waits between its messages.
        while not (os.path.exists(usercfg) and os.path.exists(ct)):
            program.settle(0.1)
        program.answer(b'x', quiet)  # the key after the start-up messages
        # The global options saved with the monitor type switched (their
        # first line), then CT.TGM left from its editor, saved where the
        # editor asks to.
        for key in [ENTER, ENTER, ESC, DOWN, ENTER, ENTER, ESC]:
            _, output = program.answer(key, quiet)
            if b'Save changes' in output:
                program.answer(YES, quiet)
        with open(usercfg, 'rb') as usercfg_file, open(ct, 'rb') as ct_file:
            return usercfg_file.read(), ct_file.read()
    finally:
        program.end()


def make_folder(folder, count, usercfg, contest):
    os.mkdir(folder)
    with open(os.path.join(folder, 'USERCFG.TGM'), 'wb') as f:
        f.write(usercfg)
    for i in range(count):
        name = f'Program {i}'.encode().ljust(NAME_BYTES, b'\0')
        with open(os.path.join(folder, f'f{i:07d}.tgm'), 'wb') as f:
            f.write(name + contest[NAME_BYTES:])


def measure(keytune, folder, quiet):
    program = Program(keytune, folder)
    try:
        program.settle(quiet)  # the start-up check, then the top-level menu
        program.answer(DOWN, quiet)
        opened, _ = program.answer(ENTER, quiet, FIRST_ENTRY)
        program.answer(ENTER, quiet)  # the editor on the first file
        back, output = program.answer(ESC, quiet, FIRST_ENTRY)
        if b'Save changes' in output:
            raise RuntimeError('the editor asked to save an unchanged file')
        escape, _ = program.answer(ESC, quiet)
        return {'open': opened, 'back': back, 'esc': escape, 'rss': program.peak_rss_kib()}
    finally:
        program.end()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('keytune', help='the KEYTUNE binary')
    parser.add_argument('--files', default='5000,50000', help='folder sizes (default: %(default)s)')
    parser.add_argument('--runs', type=int, default=3, help='runs of each size (default: %(default)s)')
    parser.add_argument('--quiet', type=float, default=50, help='ms without output that settle a screen')
    args = parser.parse_args()
    keytune, sizes, quiet = os.path.abspath(args.keytune), [int(n) for n in args.files.split(',')], args.quiet / 1e3

    with tempfile.TemporaryDirectory(prefix='keytune-folders-') as root:
        os.mkdir(os.path.join(root, 'defaults'))
        usercfg, contest = saved_records(keytune, os.path.join(root, 'defaults'))
        for n in sizes:
            make_folder(os.path.join(root, str(n)), n, usercfg, contest)
        results = {n: [] for n in sizes}
        for run in range(args.runs):
            for n in sizes:
                results[n].append(measure(keytune, os.path.join(root, str(n)), quiet))
                r = results[n][-1]
                print(f'run {run + 1}, {n} files: open {r["open"] * 1e3:.1f} ms, back {r["back"] * 1e3:.1f} ms, '
                      f'esc {r["esc"] * 1e3:.1f} ms, peak RSS {r["rss"]} KiB', file=sys.stderr)

    med = statistics.median
    print(f'- `{keytune}`, files f0000000.tgm ... (lower case), {args.runs} runs, quiet {args.quiet:g} ms\n')
    print('| files | open ms min / med / max | back ms min / med / max | esc ms med '
          '| (back - esc) / open | peak RSS KiB |')
    print('|---|---|---|---|---|---|')
    spread = lambda xs: f'{min(xs) * 1e3:.1f} / {med(xs) * 1e3:.1f} / {max(xs) * 1e3:.1f}'
    for n in sizes:
        rs = results[n]
        print(f'| {n} | {spread([r["open"] for r in rs])} | {spread([r["back"] for r in rs])} '
              f'| {med([r["esc"] for r in rs]) * 1e3:.1f} | {med([(r["back"] - r["esc"]) / r["open"] for r in rs]):.2f} '
              f'| {max(r["rss"] for r in rs)} |')
    if len(sizes) > 1:
        small, large = sizes[0], sizes[-1]
        ratio = med([b['open'] / a['open'] for a, b in zip(results[small], results[large])])
        print(f'\nopen {large} / open {small}, median of the runs\' ratios: {ratio:.2f} '
              f'({large / small:g} times the files)')


if __name__ == '__main__':
    main()
