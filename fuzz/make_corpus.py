#!/usr/bin/env python3
# make_corpus.py: writes the seed corpora of the fuzz targets into corpus/<target>/, from the
# readable seeds below (worked key sequences of the calculator, texts in several radixes,
# pastes, option strings). Run it after editing a seed; the files it writes are committed.
import hashlib
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))

# ---- fuzz_keys: flags, precision, word bits, then one byte per key ----------------------------
KEY_IDS = {
    'SIGN': 80, 'CLEAR': 81, 'CLEAR_ENTRY': 82, 'BACKSPACE': 83, 'STATS': 84, 'POINT': 85,
    'AND': 86, 'OR': 87, 'XOR': 88, 'LSH': 89, 'DIV': 90, 'MUL': 91, 'ADD': 92, 'SUB': 93,
    'MOD': 94, 'POWER': 95, 'INT': 96, 'NOT': 97, 'SIN': 98, 'COS': 99, 'TAN': 100, 'LN': 101,
    'LOG': 102, 'SQRT': 103, 'SQUARE': 104, 'CUBE': 105, 'FACTORIAL': 106, 'RECIPROCAL': 107,
    'DMS': 108, 'PERCENT': 109, 'FE': 110, 'PI': 111, 'EQUALS': 112, 'MC': 113, 'MR': 114,
    'MS': 115, 'MPLUS': 116, 'EXP': 117, 'AVE': 118, 'SUM': 119, 'STDDEV': 120, 'DAT': 121,
    'OPEN_PAREN': 122, 'CLOSE_PAREN': 123, 'INV': 140, 'HYP': 141, 'DIGIT_GROUPING': 303,
    'SCIENTIFIC': 304, 'STANDARD': 305, 'HEX': 306, 'DEC': 307, 'OCT': 308, 'BIN': 309,
    'QWORD': 310, 'DWORD': 311, 'WORD': 312, 'BYTE': 313, 'DEGREES': 314, 'RADIANS': 315,
    'GRADS': 316,
}
SHORT = {'.': 'POINT', '+': 'ADD', '-': 'SUB', '*': 'MUL', '/': 'DIV', '=': 'EQUALS',
         '(': 'OPEN_PAREN', ')': 'CLOSE_PAREN', '%': 'PERCENT', '^': 'POWER', '~': 'SIGN',
         '!': 'FACTORIAL', 'q': 'SQUARE', 'r': 'RECIPROCAL'}
# Checks of fuzz_keys: a radix away and back, and the value copied and pasted back.
ROUND_TRIP = {'<HEX>': 80, '<DEC>': 81, '<OCT>': 82, '<BIN>': 83, '<COPY>': 84}


def key_byte(command_id):
    # The position of the command's row in the core's key table (key_table.h), whose rows are
    # in the order of their ids: the keys 80..141, then the menu commands 300..317.
    if 80 <= command_id <= 141:
        return command_id - 80
    return 62 + command_id - 300


def keys(sequence):
    """Keys as the keypad tests write them: digits, A-F, the SHORT signs, {NAME}, <RADIX>."""
    out = []
    for token in re.findall(r'\{[A-Z_]+\}|<[A-Z]+>|\S', sequence):
        if token.startswith('{'):
            out.append(key_byte(KEY_IDS[token[1:-1]]))
        elif token.startswith('<'):
            out.append(ROUND_TRIP[token])
        elif token in SHORT:
            out.append(key_byte(KEY_IDS[SHORT[token]]))
        else:
            out.append(key_byte(124 + int(token, 16)))
    return out


def keys_input(sequence, standard=False, grouping=False, comma=False, precision=32, word=64):
    flags = (1 if standard else 0) | (2 if grouping else 0) | (4 if comma else 0)
    return bytes([flags, precision - 1, word - 1] + keys(sequence))


KEY_SEEDS = [
    # Expressions, precedence and parentheses.
    keys_input('1 + 2 * 3 ^ 2 * 4 ='),
    keys_input('2 + 3 * 4 ='), keys_input('2 + 3 * 4 =', standard=True),
    keys_input('2 ^ 3 ^ 2 ='), keys_input('1 {OR} 2 {AND} 3 ='),
    keys_input('5 + = ='), keys_input('1 0 - 3 = ='), keys_input('2 + 3 = = ='),
    keys_input('2 + 3 = 4 ='), keys_input('2 + 3 * ='), keys_input('5 + - 3 ='),
    keys_input('2 * ( 3 + 4 ) ='), keys_input('( 5 )'), keys_input('5 ( )'),
    keys_input('2 * ( 3 + 4 = ) ='),
    keys_input('(' * 26 + ' 1 ' + ')' * 26),
    keys_input('1 + 2 ^ ' * 13 + '2 ='),
    keys_input('8 ^ 3 {INV} ='), keys_input('0 / 0 ='), keys_input('5 {MOD} 0 ='),
    keys_input('1 / 0 = 5 + {CLEAR_ENTRY} 2 ='), keys_input('2 ^ 1 0 ='),
    keys_input('1 0 2 4 ^ {INV} 1 0 ='), keys_input('5 {LSH} 2 ='),
    keys_input('2 0 {INV} {LSH} 2 ='),
    # Shift counts as the word holds them: unsigned, and through the 32-bit wrap in a Dword's
    # right shift (FFFFFFEF is -17, FFFE795F is -100001 and refused); refused in a Qword.
    keys_input('{HEX} {DWORD} 1 0 1 {INV} {LSH} 1 1 ~ ='),
    keys_input('{HEX} {DWORD} 5 {INV} {LSH} F F F F F F F F ='),
    keys_input('{HEX} {DWORD} 5 {INV} {LSH} F F F E 7 9 5 F ='),
    keys_input('{HEX} {WORD} 1 {INV} {LSH} F F F F ='), keys_input('{OCT} {BYTE} 3 {LSH} 3 7 7 ='),
    keys_input('{HEX} 1 {LSH} F F F F F F F F F F F F F F F F ='),
    keys_input('{HEX} 5 {INV} {LSH} F F F F F F F F ='), keys_input('5 {INV} {LSH} 4 2 9 4 9 6 7 2 9 5 ='),
    # The command processor.
    keys_input('9 + {SQRT}', standard=True), keys_input('9 + {SQRT} =', standard=True),
    keys_input('2 0 0 + 1 0 % ='), keys_input('5 + {MC} ='), keys_input('{MS} 7 {MPLUS} {CLEAR}'),
    keys_input('{PI} {INV} {PI} {HEX} {PI}'), keys_input('2 + 3 {CLEAR_ENTRY} 4 ='),
    keys_input('2 + 3 {CLEAR} 4 ='), keys_input('7 = {BACKSPACE}'), keys_input('1 2 {INV}'),
    # Number entry.
    keys_input('1' * 33 + ' . 5'), keys_input('9' * 32 + ' . 1'),
    keys_input('{HEX} ' + 'F' * 17), keys_input('{OCT} 1 ' + '7' * 21),
    keys_input('{OCT} {DWORD} 3 ' + '7' * 10), keys_input('{BIN} {BYTE} ' + '1' * 9),
    keys_input('0 0 . 0 0 5'), keys_input('. 5'), keys_input('5 {EXP} 3 ~ 1 2 3 4'),
    keys_input('~ 0'), keys_input('7 ~ {BACKSPACE}'), keys_input('1 . 5 {BACKSPACE} {BACKSPACE} . 7'),
    keys_input('{HEX} A B C'),
    keys_input('1 2 3 4 5 6 7', grouping=True), keys_input('1 2 . 5', comma=True),
    keys_input('1' * 64 + ' .', precision=64), keys_input('2 / 3 =', precision=1),
    # Display and modes.
    keys_input('7 / 2 ='), keys_input('2 . 7 5 {HEX} {DEC}'), keys_input('1 ~ {HEX} {BYTE} {DEC}'),
    keys_input('3 0 0 {HEX} {BYTE} {QWORD}'), keys_input('2 5 5 {HEX} {BIN} {OCT} {DEC}'),
    keys_input('1 2 {HEX}'), keys_input('{RADIANS} {HEX} {DEC} 1 {SIN}'), keys_input('1 2 3 {FE}'),
    keys_input('2 5 5 <HEX> <BIN> <OCT>'), keys_input('{HEX} F F <DEC> <BIN>'),
    keys_input('1 2 {HEX}', word=24), keys_input('{HEX} F F F', word=2),
    keys_input('{HEX} 7 7', standard=True),
    keys_input('1 / 3 = <COPY>'), keys_input('. 5 ~ <COPY>'), keys_input('1 . 5 {EXP} 3 4 ~ <COPY>'),
    keys_input('2 / 3 = <COPY>', precision=1), keys_input('1 / 7 = <COPY>', comma=True),
    keys_input('{HEX} 1 ~ <COPY> {BYTE} <COPY>'), keys_input('1 / 3 0 0 0 = <COPY>'),
    # Function keys and statistics.
    keys_input('3 0 {SIN} {INV} {SIN}'), keys_input('1 {HYP} {SIN} {INV} {HYP} {SIN}'),
    keys_input('2 {LN} {LOG} q r'), keys_input('5 !'), keys_input('2 . 5 !'),
    keys_input('4 5 . 3 {DMS} {INV} {DMS}'), keys_input('7 {INT} {INV} {INT} {NOT}'),
    keys_input('{STATS} 1 {DAT} 2 {DAT} 3 {DAT} {AVE} {SUM} {STDDEV}'),
    keys_input('{SCIENTIFIC} {STANDARD} {SCIENTIFIC} {DIGIT_GROUPING} 1 2 3 4'),
    # Long computations that the watchdog stops.
    keys_input('9 9 9 9 9 9 9 9 !'), keys_input('9 9 9 9 9 . 5 !'),
    keys_input('9 ^ 9 9 9 9 9 9 9 9 ='), keys_input('{BIN} 1 {LSH} 1 1 0 0 0 0 1 1 0 1 0 1 0 0 0 0 0 ='),
    keys_input('1 {EXP} 9 9 9 9 {SIN}'), keys_input('1 0 0 0 0 {HYP} {SIN}'),
    # Found by fuzzing: Qword after an odd start-up word; n! of a near-integer stopped.
    keys_input('8 1 ~ {BIN} {QWORD}', word=18),
    keys_input('{HYP} 8 {HYP} 8 4 {HYP} {SIN} !', standard=True, precision=1, word=46),
    keys_input('{PI} {XOR} 4 = {HEX} {WORD}', precision=28),
    # Found by fuzzing: a stopped shift by a count in the millions went on squaring.
    keys_input('5 9 9 {LSH} 9 9 9 9 9 9 9 9 ~ /', standard=True, precision=64, word=6),
    keys_input('5 9 9 {INV} {LSH} 9 9 9 9 9 9 9 9 9 =', precision=64),
    # Found by fuzzing: an exponent with a zero inside lost its last digit at precisions 2 and 3.
    keys_input('1 . 2 {EXP} 2 5 4 * 1 {EXP} 2 5 5 = <COPY>', precision=2, grouping=True, comma=True),
    keys_input('1 {EXP} 5 0 0 ~ / 1 {EXP} 5 0 1 = <COPY>', precision=3),
    # Found by fuzzing: a huge value Xor itself, its low words trimmed away, showed "0.e+34".
    keys_input('1 {SIN} ~ - 8 {POWER} 2 2 {XOR} 1 {SIN} ~ - 8 {POWER} 2 2 = = {POWER} 2 = = '
               '{XOR} = <HEX>'),
    # Found by fuzzing: the same kind of value minus itself showed "0.e+109".
    keys_input('1 {SIN} ~ - 8 {POWER} 2 2 = = {XOR} 1 {SIN} ~ - 8 {POWER} 2 2 = {POWER} 3 q - = <HEX>'),
    # Found by fuzzing: the record of a failed division, left to a pending shift, divided by its
    # zero denominator in the integer part.
    keys_input('{BIN} 1 1 0 1 / 0 0 {LSH} {CLEAR_ENTRY} 1 ='),
    keys_input('7 / 0 {AND} {CLEAR_ENTRY} 1 ='),
    # Found by fuzzing: ln 1 outside decimal, a zero over a long denominator, reached the word
    # reduction with that denominator. Function results shown as words, in each integer radix.
    keys_input('{HEX} 1 {LN}'), keys_input('{HEX} 1 ^ 1 = {LN}'), keys_input('{HEX} 3 ^ 0 = {LN}'),
    keys_input('{OCT} 1 {LN} ~ {HYP} {SIN}'), keys_input('{BIN} {BYTE} 1 {LN} {INV} {LN}'),
    keys_input('{HEX} 1 {LOG} {INV} {INT} 2 {LN} ~ {DMS}', word=12),
    keys_input('{OCT} 2 {SQRT} {SIN} {INV} {COS} {HYP} {TAN} !'),
    keys_input('{BIN} 1 1 {INV} {LN} r {INV} {HYP} {SIN} {CUBE}'),
]

# The key fuzzer's dictionary: short runs of keys that the byte-wise mutations seldom put
# together. A function key with its Inv and Hyp forms, and a function result shown as a word:
# a radix key, a small value, the function (ln 1 is a zero over a long denominator).
FUNCTION_KEYS = ['LN', 'LOG', 'SIN', 'COS', 'TAN', 'SQUARE', 'CUBE', 'FACTORIAL', 'RECIPROCAL',
                 'DMS', 'INT', 'NOT', 'PERCENT']
KEY_DICTIONARY = sorted({
    *(tuple(keys('{%s} {%s}' % (modifier, function)))
      for modifier in ('INV', 'HYP') for function in FUNCTION_KEYS),
    *(tuple(keys('{INV} {HYP} {%s}' % function)) for function in ('SIN', 'COS', 'TAN')),
    *(tuple(keys('{%s} %s {%s}' % (radix, value, function)))
      for radix in ('HEX', 'OCT', 'BIN') for value in ('0', '1') for function in FUNCTION_KEYS),
    *(tuple(keys('{%s} 1 {INV} {%s}' % (radix, function)))
      for radix in ('HEX', 'OCT', 'BIN') for function in ('LN', 'LOG', 'SIN', 'COS', 'INT')),
    *(tuple(keys(text)) for text in ('1 ^ 1 =', '3 ^ 0 =', '1 {LN} ~')),
}, key=lambda k: (len(k), k))

# ---- fuzz_text_reading: radix, precision, separator, flags, exponent digits, text -------------
def text_input(text, radix=10, precision=32, separator='', flags=0, exponent=b''):
    head = [radix - 2, precision - 1, len(separator)] + [ord(c) for c in separator] + [flags]
    return bytes(head) + exponent + text.encode('latin-1')

TEXT_SEEDS = [
    text_input('12.5'), text_input('007.50'), text_input('.5'), text_input('0.05'),
    text_input('5.'), text_input('-3'), text_input('1.5e-3'), text_input('1.5e+40'),
    text_input('0.000'), text_input('12x34'), text_input('1e1A'), text_input('^3'),
    text_input('1A.8', radix=16, precision=17), text_input('1a', radix=16),
    text_input('FF^2', radix=16), text_input('101.1', radix=2, precision=64),
    text_input('777.4', radix=8, precision=22), text_input('zZ_@.1', radix=64, precision=9),
    text_input('Hello.World', radix=36, precision=16),
    text_input('1,5', separator=','), text_input('3,,14', separator=',,'),
    text_input('2<sep>71828', separator='<sep>'), text_input('1 234.5', separator='.'),
    text_input('99999999999999999999999999999999999'),
    text_input('1.5', flags=1 | 2 | (1 << 2), exponent=bytes([3])),
    text_input('7', flags=4 << 2, exponent=bytes([9, 9, 9, 9])),
    text_input('0.99999999999999999999999999999999999', precision=32),
    # Found by fuzzing: an exponent that overflowed 32 bits; a separator holding a NUL.
    b'\x08\x1f\x05<s\x002<^p>\x002<se99999999',
    b'\x08\x1f090\x009999999e0000000090000000000000000000000000000000\xd1',
    # An exponent with a zero inside, at a precision shorter than the exponent.
    text_input('1', precision=2, flags=3 << 2, exponent=bytes([1, 0, 1])),
    text_input('12', precision=3, flags=4 << 2, exponent=bytes([1, 0, 0, 9])),
]

# ---- fuzz_paste: separators, stop after n commands, split, text ------------------------------
def paste_input(text, decimal=0, thousand=0, stop=0, split=0):
    return bytes([decimal | (thousand << 2), stop, split]) + text

PASTE_SEEDS = [
    paste_input(b'12.5+3='), paste_input(b'-0.5'), paste_input(b'-42', split=2),
    paste_input(b'1.5e-3*2='), paste_input(b'1,234,567.89', thousand=0),
    paste_input(b'1.234.567,89', decimal=1, thousand=1), paste_input(b'1 234 567', thousand=2),
    paste_input(b':5FF:6:8101'), paste_input(b'2Y10=:m:c:r:p'), paste_input(b'(1+2)*3=', stop=4),
    paste_input(b'3:s1\\2\\:a:t:d'), paste_input(b'12\x0034'), paste_input(b'12\xe4\xb8\xad3'),
    paste_input(b'5!SOTNL@#RIHP;~&|^<'), paste_input(b'1e+5x-3', split=3),
    paste_input(b'-:9-5'), paste_input(b'\r\n7\r\n', split=1),
]

# ---- fuzz_options: the bytes are one start-up text, and NUL-separated tesmo-cli arguments -----
OPTION_SEEDS = [
    b'P40 R16 W8', b'/p:40', b'-P\t40', b'P40R16', b'P99999999999', b'P-5', b'W0', b'W1000',
    b'R0', b'R99', b'p4294967336', b'w24 r8 P 7',
    b'--precision\x0040\x00--word-bits\x0024\x00--decimal-separator\x00,\x001.5+2=',
    b'--timeout\x000.5\x0099999999!', b'--help', b'--decimal-separator\x00\xed\xa0\x80',
    b'--decimal-separator\x00\xc2\xb7\x00--grouping\x00--standard\x001234567',
    b'--thousand-separator\x00.\x00--decimal-separator\x00.', b'--timeout\x00nan',
    b'--trace\x00{CLEAR_ENTRY}5{SIGN}-3=', b'{NOPE}', b'--precision\x0065',
]


def write(target, seeds):
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        os.remove(os.path.join(folder, old))
    for seed in seeds:
        name = hashlib.sha1(seed).hexdigest()[:16]
        with open(os.path.join(folder, name), 'wb') as f:
            f.write(seed)


write('fuzz_keys', KEY_SEEDS)
with open(os.path.join(HERE, 'fuzz_keys.dict'), 'w') as f:
    f.write('# Written by make_corpus.py: runs of keys for fuzz_keys, one byte per key.\n')
    for entry in KEY_DICTIONARY:
        f.write('"' + ''.join('\\x%02X' % b for b in entry) + '"\n')
write('fuzz_text_reading', TEXT_SEEDS)
write('fuzz_paste', PASTE_SEEDS)
write('fuzz_options', OPTION_SEEDS)
