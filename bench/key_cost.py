#!/usr/bin/env python3
"""The CPU of a key on the 20-line global options list, against the floor.

Runs tuibench (given by its path) on the floor program (bench/floor: poll,
read the key, write a bar move) and on KEYTUNE in turns, in a folder of
option files that KEYTUNE made and saved itself, and prints tuibench's
tables: per key the CPU, the bytes and the latency of both, and the ratios of
each pair of runs with their medians. KEYTUNE gets Enter first, unmeasured,
to open the global options list.

Usage: key_cost.py TUIBENCH BUILD [--runs 11] [--keys '(Down*19 Up*19)*5'] [--quiet 50]
BUILD is the folder of the benchmark build, which holds keytune and
bench/keytune_floor. --quiet is tuibench's: the milliseconds of silence that
end a key's output, and so about the time between two keys; the shorter it
is, the more of a key's code and data is still in the caches.
"""
import argparse
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
from folder_bench import saved_records  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('tuibench', help='the path of tuibench.py')
    parser.add_argument('build', help='the benchmark build folder')
    parser.add_argument('--runs', type=int, default=11, help='runs of each program (default: %(default)s)')
    parser.add_argument('--keys', default='(Down*19 Up*19)*5', help='the key script (default: %(default)s)')
    parser.add_argument('--quiet', type=int, default=50, help='ms of silence that end a key (default: %(default)s)')
    args = parser.parse_args()
    keytune = os.path.abspath(os.path.join(args.build, 'keytune'))
    floor = os.path.abspath(os.path.join(args.build, 'bench', 'keytune_floor'))

    with tempfile.TemporaryDirectory(prefix='keytune-keys-') as folder:
        saved_records(keytune, folder)
        command = [sys.executable, args.tuibench, '--runs', str(args.runs), '--keys', args.keys,
                   '--quiet', str(args.quiet), '--setup', '', '--setup', 'Enter', '--cwd', folder, floor, keytune]
        print('$', ' '.join(command[1:]), flush=True)
        return subprocess.call(command)


if __name__ == '__main__':
    sys.exit(main())
