#!/usr/bin/env python3
"""Writes the help: the pages of every language (data/help/<language>/), their context maps
and the topic tables of the help overlay (data/overlays/TM5150QH.OVL).

    tools/make_help.py           write them
    tools/make_help.py --check   exit 1 when a written file is out of date

Every tree entry has a page that explains its settings; every setting row of a sheet has a
pop-up topic (its own text when one is written below, otherwise the summary of its sheet),
so every cell of every sheet in the English overlay finds help. The page texts are here;
the setting names come from the overlays (Japanese through tools/ja/TM5150QJ.tsv)."""
import html
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import help_topics  # noqa: E402
import make_overlay_ja as ovl  # noqa: E402

ROOT = ovl.ROOT
HELP = os.path.join(ROOT, 'data', 'help')
HOVL = os.path.join(ROOT, 'data', 'overlays', 'TM5150QH.OVL')
LANGS = ('en', 'ja')

# Title and summary of each tree entry's page, by sheet entry name.
PAGES = {
    'GI_Sheet_Radio': (
        'Radio', 'The first page of the radio: the two clone comments and the passwords. '
        'The comments travel with the image into the radio and into clone files, so write '
        'the customer, the fleet or the date of programming there.',
        '無線機', '無線機の最初のページです。2 行のクローンコメントとパスワードを設定します。'
        'コメントはデータと一緒に無線機とクローンファイルに保存されるので、お客様名、'
        'フリート名、書き込み日などを記入してください。'),
    'GI_Sheet_Memory_CH_Top': (
        'Memory Channels', 'The channels of the radio, bank by bank. Each row is one channel: '
        'type the receive frequency in MHz to bring a channel into use; the transmit '
        'frequency follows it until you change it. The right mouse button gives copy, paste, '
        'insert, delete and help for the rows.',
        'メモリーチャンネル', '無線機のチャンネルをバンクごとに設定します。1 行が 1 チャンネルです。'
        '受信周波数を MHz で入力するとチャンネルが使用状態になり、送信周波数は変更するまで'
        '受信周波数に従います。右クリックで行のコピー、貼り付け、挿入、削除、ヘルプが使えます。'),
    'GI_Sheet_Scan': (
        'Scan', 'How the radio scans its channels: the scan type, where scanning starts, the '
        'scan speed and how long the radio stays on a busy channel before it moves on.',
        'スキャン', '無線機がチャンネルをスキャンする方法を設定します。スキャン方式、開始位置、'
        'スキャン速度、使用中のチャンネルに留まる時間などです。'),
    'GI_Sheet_Signalling': (
        'Signalling', 'What the selective calling systems of the radio share: the own ID '
        'sent with MSK and MDC calls, the IDs sent when a transmission times out, which 2-tone '
        'and 5-tone codes count as emergency calls, and how long a decoded call stays open. '
        'Each system has its own page below this one in the tree.',
        '信号方式', '無線機の選択呼び出し方式に共通の設定です。MSK と MDC の呼び出しで送る自局 ID、'
        '送信タイムアウト時に送る ID、緊急呼び出しとして扱う 2 トーンと 5 トーンのコード、'
        'デコードした呼び出しを開いておく時間を設定します。各方式の設定はツリーでこの下の'
        'ページにあります。'),
    'GI_Sheet_CTone': (
        'CTCSS and DTCS', 'Sub-audible tones and digital codes that open the squelch only for '
        'calls of your own group. The tone or code of each channel is set on the channel '
        'rows; this page holds the nine tone groups (a receive and a transmit tone or code '
        'each) and what all channels share. The tone groups are not kept in clone files or '
        'in the radio, so note them down before you close the program.',
        'CTCSS と DTCS', '自グループの呼び出しのときだけスケルチを開く副可聴トーンとデジタル'
        'コードです。チャンネルごとのトーンやコードはチャンネルの行で設定し、このページでは'
        '9 つのトーングループ (それぞれ受信と送信のトーンまたはコード) と全チャンネル共通の'
        '設定を行います。トーングループはクローンファイルにも無線機にも保存されないため、'
        'プログラムを閉じる前に控えておいてください。'),
    'GI_Sheet_Dtmf': (
        'DTMF', 'The DTMF codes the radio sends and their timing. Each memory holds up to '
        '24 digits (0 to 9, A to D, * and #). The first memory is the autodial code; on the '
        'LMR model the second is sent with an emergency call and the third as the radio\'s '
        'ID. The times are in seconds.',
        'DTMF', '無線機が送信する DTMF コードとそのタイミングです。各メモリーには 24 桁まで'
        '(0～9、A～D、*、#) 入力できます。最初のメモリーはオートダイヤルのコードです。LMR '
        'モデルでは 2 番目が緊急呼び出しで、3 番目が無線機の ID として送信されます。時間の'
        '単位は秒です。'),
    'GI_Sheet_2Tone': (
        '2-Tone', 'The 2-tone codes for individual, group and emergency calls.',
        '2トーン', '個別呼び出し、グループ呼び出し、緊急呼び出し用の 2 トーンコードです。'),
    'GI_Sheet_5Tone': (
        '5-Tone', 'The 5-tone codes the radio decodes, what each does when it is received, '
        'and the timings of selective calls. Type a code as digits; "+" marks a group digit '
        'and "*" the repeat tone, whose digit is set on the 5-Tone Transmit page.',
        '5トーン', '無線機がデコードする 5 トーンコード、受信したときの動作、選択呼び出しの'
        'タイミングです。コードは数字で入力します。「+」はグループの桁、「*」はリピート'
        'トーンを表し、その桁は 5 トーン送信ページで設定します。'),
    'GI_Sheet_UTone': (
        'User Tones', 'Tone frequencies of your own that channels can use besides the '
        'standard CTCSS tones. Only PMR radios have them: on LMR and PMR446 Digital radios '
        'the same memory holds the decode ranges of the 2-tone codes, so this page is not '
        'offered there.',
        'ユーザートーン', '標準の CTCSS トーン以外にチャンネルで使える独自のトーン周波数です。'
        'ユーザートーンがあるのは PMR の無線機だけです。LMR と PMR446 デジタルの無線機では'
        '同じメモリーに 2 トーンコードのデコード範囲が入るため、このページはありません。'),
    'GI_Sheet_Msk': (
        'MSK', 'The MSK data signalling: the radio\'s own identity, the call list, status '
        'and short messages.',
        'MSK', 'MSK データ信号の設定です。無線機自身の ID、呼び出しリスト、ステータス、'
        'ショートメッセージを設定します。'),
    'GI_Sheet_Mdc': (
        'MDC', 'The MDC signalling: the radio\'s identity, aliases and how calls are '
        'announced and logged.',
        'MDC', 'MDC 信号の設定です。無線機の ID、エイリアス、呼び出しの通知と記録の方法を'
        '設定します。'),
    'GI_Sheet_MDC_AliasM': (
        'MDC Aliases', 'Names the radio shows instead of the MDC ID of a caller, up to five. '
        'Type a name on the row marked New to add an alias; the right mouse button copies, '
        'inserts and deletes rows. The aliases are not kept in clone files or in the radio.',
        'MDC エイリアス', '呼び出し元の MDC ID の代わりに無線機が表示する名前で、5 件まで'
        '登録できます。「新規」の行に名前を入力するとエイリアスが追加されます。右クリックで'
        '行のコピー、挿入、削除ができます。エイリアスはクローンファイルにも無線機にも保存'
        'されません。'),
    'GI_Sheet_KeyDisp': (
        'Keys and Display', 'What the programmable keys do and how the display and the lamp '
        'behave. Give the keys the functions the user needs most.',
        'キーと表示', 'プログラマブルキーの機能と、表示やランプの動作を設定します。'
        'ユーザーがよく使う機能をキーに割り当ててください。'),
    'GI_Sheet_SetMode': (
        'Set Mode', 'The settings the user can reach in the radio\'s set mode: for each one '
        'its value, whether the user may change it, and the text the radio shows in the menu.',
        'セットモード', '無線機のセットモードで扱う設定です。設定ごとに値、ユーザーが変更できるか'
        'どうか、メニューに表示するテキストを設定します。'),
    'GI_Sheet_Common': (
        'Common Settings', 'Settings that apply to the whole radio rather than to a channel: '
        'timers, power, the data port, scrambler and stun.',
        '共通設定', 'チャンネルごとではなく無線機全体に効く設定です。タイマー、電源、'
        'データポート、秘話、スタンなどです。'),
    'GI_Sheet_Emergency': (
        'Emergency and Lone Worker', 'What the radio does when the emergency key is pressed '
        'and how the lone worker timer warns and calls for help.',
        '緊急とローンワーカー', '緊急キーを押したときの無線機の動作と、ローンワーカータイマーの'
        '警告と救援呼び出しの方法を設定します。'),
    'GI_Sheet_ExtPort': (
        'External Ports', 'The functions of the accessory connector\'s input and output pins.',
        '外部ポート', 'アクセサリーコネクターの入出力端子の機能を設定します。'),
    'GI_Sheet_Digital': (
        'Digital', 'The status messages of digital operation (the text received, the text '
        'sent, whether a beep sounds and whether the user may choose the status) and the '
        'digital settings kept with the other settings. The status messages are not kept in '
        'clone files or in the radio. The messages and timers have their own pages below '
        'this one in the tree.',
        'デジタル', 'デジタル運用のステータスメッセージ (受信テキスト、送信テキスト、ビープの'
        '有無、ユーザーが選択できるかどうか) と、他の設定と一緒に保存されるデジタルの設定'
        'です。ステータスメッセージはクローンファイルにも無線機にも保存されません。'
        'メッセージとタイマーはツリーでこの下のページにあります。'),
    'GI_Sheet_Dig_ProgMes': (
        'Digital Messages', 'The preset messages a digital radio can send.',
        'デジタルメッセージ', 'デジタル無線機が送信できる定型メッセージです。'),
    'GI_Sheet_Dig_Tim': (
        'Digital Timers', 'The timers of digital calls.',
        'デジタルタイマー', 'デジタル呼び出しのタイマーです。'),
    'GI_Sheet_CEdit': (
        'User Characters', 'Sixteen characters of your own for the radio\'s segment display. '
        'Each row shows a character as the display shows it; press Enter or double-click it to '
        'open the character editor, click the segments to switch them on or off and press OK. '
        'Channel names and the other display texts show the new character at once. The '
        'characters are not kept in clone files or in the radio.',
        'ユーザー文字', '無線機のセグメント表示用の独自の文字 16 個です。各行には表示器に'
        '表示されるとおりに文字が表示されます。Enter キーを押すかダブルクリックすると文字'
        'エディターが開くので、セグメントをクリックして点灯・消灯を切り替え、OK を押して'
        'ください。チャンネル名などの表示テキストにはすぐに新しい文字が表示されます。文字は'
        'クローンファイルにも無線機にも保存されません。'),
    'GI_Sheet_Maker': (
        'Maker Settings', 'Settings for the maker\'s service staff, shown only in maker mode.',
        'メーカー設定', 'メーカーのサービス担当者向けの設定で、メーカーモードでのみ表示されます。'),
}

# Texts of settings, by their English caption in the sheets: English, Japanese.
SETTINGS = {
    'Clone Comment 1': ('Free text of up to 16 characters kept in the radio and in clone '
                        'files, for example the customer or the fleet.',
                        '無線機とクローンファイルに保存される 16 文字までの自由なテキストです。'
                        'お客様名やフリート名などを記入します。'),
    'Clone Comment 2': ('A second line of free text, for example the date of programming.',
                        '2 行目の自由なテキストです。書き込み日などを記入します。'),
    'User Password': ('Four digits the user types to switch the radio on or into set mode. '
                      'Leave it empty for no password.',
                      '電源オンやセットモードに入るときに入力する 4 桁の数字です。'
                      '空欄にするとパスワードなしになります。'),
    'Dealer Passcode': ('Six digits that protect the radio against reading and writing by '
                        'other dealers. Note it down: without it you cannot read the radio.',
                        '他の販売店による読み書きから無線機を保護する 6 桁の数字です。'
                        '控えておいてください。これがないと無線機を読み込めません。'),
    'Scan Type': ('Plain scan, scan with one priority channel, or with two.',
                  '通常スキャン、1 つのプライオリティチャンネル付き、2 つ付きから選びます。'),
    'Scan at Power On': ('Whether scanning starts by itself when the radio is switched on, '
                         'and from which channel.',
                         '電源オン時に自動でスキャンを始めるかどうかと、開始するチャンネルです。'),
    'Fast Scan Step': ('The time per channel while the radio scans fast. Shorter is faster '
                       'but may miss short calls.',
                       '高速スキャン時の 1 チャンネルあたりの時間です。短いほど速くなりますが、'
                       '短い呼び出しを逃すことがあります。'),
    'Slow Scan Step': ('The time per channel while the radio scans slowly.',
                       '低速スキャン時の 1 チャンネルあたりの時間です。'),
    'Stop Time': ('How long the radio stays on a busy channel before scanning on.',
                  '使用中のチャンネルに留まってからスキャンを再開するまでの時間です。'),
    'Resume Time': ('How long the radio waits after a call ends before it scans on.',
                    '通話が終わってからスキャンを再開するまでの待ち時間です。'),
    'Talk-Back Time': ('How long the radio stays on the channel of a call after the user '
                       'answered it.',
                       'ユーザーが応答した後、その呼び出しのチャンネルに留まる時間です。'),
    'Key Beep': ('Whether the keys beep when pressed.', 'キーを押したときに音を鳴らすかどうかです。'),
    'Beep Level': ('The loudness of the key beeps and alerts.', '操作音と警告音の大きさです。'),
    'Squelch Level': ('How strong a signal must be to be heard. Higher levels silence '
                      'weak signals and noise.',
                      '聞こえるために必要な信号の強さです。レベルを上げると弱い信号や雑音が'
                      '聞こえなくなります。'),
    'Backlight': ('When the display and keys are lit.', '表示とキーを照明するタイミングです。'),
    'Power Save': ('Lets the receiver sleep between checks for a signal, so the battery '
                   'lasts longer.',
                   '信号の確認の合間に受信部を休ませて、電池を長持ちさせます。'),
}

# Pop-up topics of the memory channel cells, which the channel sheets show.
CHANNEL_TOPICS = [
    ('mch-freqr', ['CL_Mch_FreqR', 'CL_Mch_FreqR_Pmr'], 'Receive Frequency',
     'The frequency the channel receives on, in MHz, for example 446.00625. The program '
     'completes it to the channel raster (2.5 or 3.125 kHz). A channel not yet in use comes '
     'into use with the same transmit frequency.',
     '受信周波数', 'チャンネルが受信する周波数を MHz で入力します (例: 446.00625)。'
     'チャンネル間隔 (2.5 kHz または 3.125 kHz) に合わせて補正されます。未使用の'
     'チャンネルは同じ送信周波数で使用状態になります。'),
    ('mch-freqt', ['CL_Mch_FreqT', 'CL_Mch_FreqT_Pmr'], 'Transmit Frequency',
     'The frequency the channel transmits on, in MHz. Equal to the receive frequency for '
     'simplex; different for a repeater.',
     '送信周波数', 'チャンネルが送信する周波数を MHz で入力します。単信では受信周波数と同じ、'
     'レピーターでは異なる値にします。'),
    ('mch-narrow', ['CL_Mch_Nar', 'CL_Mch_Nar_Pmr'], 'Channel Width',
     'Narrow (12.5 kHz) or wide (25 kHz) channel. Use what the licence of the frequency '
     'says.', 'チャンネル幅', 'ナロー (12.5 kHz) またはワイド (25 kHz) です。'
     '周波数の免許に合わせてください。'),
    ('mch-ctone', ['CL_Mch_CTone_R', 'CL_Mch_CTone_T', 'CL_Mch_CTone_R_Pmr',
                   'CL_Mch_CTone_T_Pmr'], 'CTCSS or DTCS',
     'The tone or code the channel receives and sends. With a receive tone the squelch '
     'opens only for calls that carry it.', 'CTCSS または DTCS',
     'チャンネルで受信・送信するトーンまたはコードです。受信トーンを設定すると、そのトーンを'
     '含む呼び出しのときだけスケルチが開きます。'),
    ('mch-text', ['CL_Mch_Text', 'CL_Mch_Text_Pmr'], 'Channel Name',
     'The name the radio shows for the channel.', 'チャンネル名',
     '無線機がチャンネルに表示する名前です。'),
    ('mch-power', ['CL_Mch_RfPo', 'CL_Mch_RfPo_Pmr'], 'Transmit Power',
     'The transmit power of the channel: High, Medium, Low or Lowest.', '送信出力',
     'チャンネルの送信出力です: High、Medium、Low または Lowest。'),
    ('mch-tot', ['CL_Mch_Tot', 'CL_Mch_Tot_Pmr'], 'Time-Out Timer',
     'On: a transmission on this channel ends when it lasts longer than the time-out time '
     'of the Common sheet. Off: the channel has no time limit.', 'タイムアウトタイマー',
     'On: このチャンネルの送信が Common シートのタイムアウト時間より長く続くと打ち切ります。'
     'Off: 時間の制限はありません。'),
    ('mch-scan', ['CL_Mch_Scan', 'CL_Mch_Scan_Pmr'], 'Scan',
     'Whether the channel is scanned.', 'スキャン', 'チャンネルをスキャンするかどうかです。'),
    ('mch-txinh', ['CL_Mch_TxInh', 'CL_Mch_TxInh_Pmr'], 'Receive Only',
     'Allowed: the channel may transmit. Inhibited: it only receives.', '受信専用',
     'Allowed: このチャンネルで送信できます。Inhibited: 受信だけを行います。'),
]

PAGES.update(help_topics.PAGES)
SETTINGS.update(help_topics.SETTINGS)
CHANNEL_TOPICS += help_topics.CHANNEL_TOPICS

HEAD = ('<!DOCTYPE html>\n<html lang="%s"><head><meta charset="utf-8"><title>%s</title>'
        '</head>\n<body>\n')
NAV = {'en': ('Contents', 'Settings on this page', 'Index of all pages'),
       'ja': ('目次', 'このページの設定', 'すべてのページ')}
TASKS_HEADING = ('Tasks', '作業')
PAGES_HEADING = ('Pages', 'ページ')
FUNCTIONS_PAGE = 'functions.html'
FUNCTIONS_TITLE = ('Key and Port Functions', 'キーとポートの機能')
FUNCTIONS_LINK = {'GI_Sheet_KeyDisp', 'GI_Sheet_ExtPort'}


def topic_div(anchor, label, text):
    return '<div class="topic" id="%s"><p><b>%s</b></p><p>%s</p></div>\n' % (
        anchor, html.escape(label), html.escape(text))


# Pop-up topics of the rows of lists that follow the image, by the sheet entry that shows
# them: anchor, identifiers, English label and text, Japanese label and text.
LIST_TOPICS = {
    'GI_Sheet_MDC_AliasM': [
        ('alias-no', ['FlexMdcAlias_ChNo'], 'Alias Number',
         'The number of the alias in the list. The last row, New, adds an alias when you '
         'type its name.', 'エイリアス番号',
         'リスト内のエイリアスの番号です。最後の「新規」の行に名前を入力するとエイリアスが'
         '追加されます。'),
        ('alias-id', ['CL_Mdc_Alias1_ID'], 'MDC ID',
         'The MDC ID of the caller, four hexadecimal digits.', 'MDC ID',
         '呼び出し元の MDC ID を 16 進数 4 桁で入力します。'),
        ('alias-text', ['CL_Mdc_Alias1_Text'], 'Alias',
         'The name of up to eight characters the radio shows for that ID.', 'エイリアス',
         'その ID に対して無線機が表示する 8 文字までの名前です。'),
        ('alias-strip', ['CL_Mdc_Alias1_Strip'], 'Strip Tones',
         'Whether the radio keeps the MDC data burst of this caller out of the speaker.',
         'トーン除去', 'この呼び出し元の MDC データバーストをスピーカーから出さないかどうかです。'),
        ('alias-beep', ['CL_Mdc_Alias1_Beep_Type'], 'Beep',
         'The alert the radio sounds when this caller calls.', 'ビープ',
         'この呼び出し元から呼び出されたときに鳴らす音です。'),
    ],
}


def slug(text):
    return re.sub(r'[^a-z0-9]+', '-', text.lower()).strip('-') or 'x'


def page_name(entry):
    return entry.replace('GI_Sheet_', '').lower() + '.html'


def tree_entries(lines):
    """Sheet entry names of the tree, in tree order."""
    out, key = [], None
    for line in lines:
        if line.startswith('#'):
            key = line[1:]
            continue
        if key == 'GI_Tree_Main_Body':
            m = re.search(r'%CallSheet:(?:\[[^\]]*\])?([A-Za-z0-9_]+)', line)
            if m and m.group(1) not in out:
                out.append(m.group(1))
    return out


def sheet_rows(lines, entry):
    """(label, identifiers) of the setting rows of a sheet."""
    rows, key = [], None
    for line in lines:
        if line.startswith('#') and len(line) > 1:
            key = line[1:]
            continue
        if key != entry + '_Cells':
            continue
        ids = []
        for m in re.finditer(r'\(%([A-Za-z0-9_]+)(?:\.([A-Za-z0-9_]+))?', line):
            ids.append(m.group(2) or m.group(1))
        texts = [p.strip() for t, p in ovl.segments(line, key) if t and p.strip()]
        # A row labelled by a cell of its own (a memory's name) still finds its sheet's help.
        # A row the sheet gives twice (once per model condition) is described once.
        row = (texts[0] if texts else '', ids)
        if ids and row not in rows:
            rows.append(row)
    return rows


def list_items(lines):
    """The texts of the items of every choice list ("GI_Sheet_Sel_..._Cells"), by list."""
    out, key = {}, None
    for line in lines:
        if line.startswith('#') and len(line) > 1:
            key = line[1:]
            continue
        if key and key.startswith('GI_Sheet_Sel_') and key.endswith('_Cells'):
            text = line[line.rfind('}') + 1:].strip() if '}' in line else line.strip()
            if text:
                out.setdefault(key[:-len('_Cells')], []).append(text)
    return out


def choices_sentence(item_lists, lang, common, per_key, names):
    """' Choices: A, B or C.' for the lists of a topic, in the page's language."""
    if lang == 'en':
        parts = [', '.join(i[:-1]) + ' or ' + i[-1] if len(i) > 1 else i[0] for i in item_lists]
        return ' Choices: ' + '; '.join(parts) + '.'
    parts = []
    for name, items in zip(names, item_lists):
        ja = [per_key.get((name + '_Cells', t), common.get(t, t)) for t in items]
        parts.append('、'.join(ja))
    return '選択肢: ' + '／'.join(parts) + '。'


def build():
    lines = ovl.english_lines()
    common, _ = ovl.load_table()
    entries = tree_entries(lines)
    files = {}
    topics = []     # (topic, page, anchor)
    cell_topic = []  # (identifier, topic)
    titles = {}
    for entry in entries:
        en_title, en_sum, ja_title, ja_sum = PAGES.get(
            entry, (entry, '', entry, ''))
        titles[entry] = (en_title, ja_title)
    for lang in LANGS:
        body = HEAD % (lang, html.escape(NAV[lang][0] if lang == 'en' else NAV[lang][0]))
        body += '<h1>%s</h1>\n' % ('Quorvex Help' if lang == 'en' else 'Quorvex ヘルプ')
        # The dealer's tasks first, then the pages.
        body += '<h2>%s</h2>\n<ul>\n' % TASKS_HEADING[LANGS.index(lang)]
        for page, en_title, _, ja_title, _ in help_topics.TASKS:
            body += '<li><a href="%s">%s</a></li>\n' % (
                page, html.escape(en_title if lang == 'en' else ja_title))
        body += '</ul>\n<h2>%s</h2>\n<ul>\n' % PAGES_HEADING[LANGS.index(lang)]
        for entry in entries:
            body += '<li><a href="%s">%s</a></li>\n' % (
                page_name(entry), html.escape(titles[entry][LANGS.index(lang)]))
        body += '<li><a href="channels.html">%s</a></li>\n' % (
            'Channel Settings' if lang == 'en' else 'チャンネルの設定')
        body += '<li><a href="%s">%s</a></li>\n' % (
            FUNCTIONS_PAGE, html.escape(FUNCTIONS_TITLE[LANGS.index(lang)]))
        for page, en_title, _, ja_title, _, _ in help_topics.WINDOWS:
            body += '<li><a href="%s">%s</a></li>\n' % (
                page, html.escape(en_title if lang == 'en' else ja_title))
        body += '</ul>\n'
        body += '</body></html>\n'
        files[(lang, 'index.html')] = body

    for page, en_title, en_steps, ja_title, ja_steps in help_topics.TASKS:
        for lang, title, steps in (('en', en_title, en_steps), ('ja', ja_title, ja_steps)):
            body = HEAD % (lang, html.escape(title))
            body += '<p><a href="index.html">%s</a></p>\n<h1>%s</h1>\n<ol>\n' % (
                NAV[lang][0], html.escape(title))
            body += ''.join('<li>%s</li>\n' % html.escape(step) for step in steps)
            body += '</ol>\n</body></html>\n'
            files[(lang, page)] = body

    seen_topics = set()
    for entry in entries:
        en_title, en_sum, ja_title, ja_sum = PAGES.get(entry, (entry, '', entry, ''))
        page = page_name(entry)
        summary_topic = 'Sheet_' + entry.replace('GI_Sheet_', '')
        topics.append((summary_topic, page, 'summary'))
        rows = sheet_rows(lines, entry)
        for lang, title, summary in (('en', en_title, en_sum), ('ja', ja_title, ja_sum)):
            body = HEAD % (lang, html.escape(title))
            body += '<p><a href="index.html">%s</a></p>\n<h1>%s</h1>\n' % (
                NAV[lang][0], html.escape(title))
            body += '<div class="topic" id="summary"><p><b>%s</b></p><p>%s</p></div>\n' % (
                html.escape(title), html.escape(summary))
            if entry == 'GI_Sheet_Memory_CH_Top':
                body += '<p><a href="channels.html">%s</a></p>\n' % (
                    'The settings of a channel row' if lang == 'en' else 'チャンネル行の設定')
            if entry in FUNCTIONS_LINK:
                body += '<p><a href="%s">%s</a></p>\n' % (
                    FUNCTIONS_PAGE, html.escape(FUNCTIONS_TITLE[LANGS.index(lang)]))
            if entry == 'GI_Sheet_Memory_CH_Top':
                for anchor, ids, *texts in help_topics.BANK_TOPICS:
                    k = 2 * LANGS.index(lang)
                    body += topic_div(anchor, texts[k], texts[k + 1])
            if any(label for label, _ in rows):
                body += '<h2>%s</h2>\n' % NAV[lang][1]
            for label, ids in rows:
                if not label:
                    continue
                text = SETTINGS.get((entry, label), SETTINGS.get(label))
                shown = label if lang == 'en' else common.get(label, label)
                shown = shown.replace('\\_', ' ').strip()
                if text:
                    anchor = slug(label)
                    body += ('<div class="topic" id="%s"><p><b>%s</b></p><p>%s</p></div>\n'
                             % (anchor, html.escape(shown), html.escape(text[LANGS.index(lang)])))
                else:
                    body += '<p><b>%s</b></p>\n' % html.escape(shown)
            k = LANGS.index(lang)
            for anchor, ids, *texts in LIST_TOPICS.get(entry, []):
                label, text = texts[2 * k], texts[2 * k + 1]
                body += '<div class="topic" id="%s"><p><b>%s</b></p><p>%s</p></div>\n' % (
                    anchor, html.escape(label), html.escape(text))
            body += '</body></html>\n'
            files[(lang, page)] = body
        for anchor, ids, *_ in LIST_TOPICS.get(entry, []):
            topic = '%s_%s' % (summary_topic, anchor.replace('-', '_'))
            topics.append((topic, page, anchor))
            for i in ids:
                cell_topic.append((i, topic))
        if entry == 'GI_Sheet_Memory_CH_Top':
            for anchor, ids, *_ in help_topics.BANK_TOPICS:
                topic = 'Bank_' + anchor[5:].replace('-', '_')
                topics.append((topic, page, anchor))
                for i in ids:
                    cell_topic.append((i, topic))
        for label, ids in rows:
            if label and ((entry, label) in SETTINGS or label in SETTINGS):
                topic = '%s_%s' % (summary_topic, slug(label).replace('-', '_'))
                if topic not in seen_topics:
                    topics.append((topic, page, slug(label)))
                    seen_topics.add(topic)
            else:
                topic = summary_topic
            for i in ids:
                cell_topic.append((i, topic))

    for lang in LANGS:
        k = LANGS.index(lang)
        body = HEAD % (lang, 'Channel Settings' if lang == 'en' else 'チャンネルの設定')
        body += '<p><a href="index.html">%s</a></p>\n<h1>%s</h1>\n' % (
            NAV[lang][0], 'Channel Settings' if lang == 'en' else 'チャンネルの設定')
        for anchor, ids, en_label, en_text, ja_label, ja_text in CHANNEL_TOPICS:
            label, text = ((en_label, en_text), (ja_label, ja_text))[k]
            body += '<div class="topic" id="%s"><p><b>%s</b></p><p>%s</p></div>\n' % (
                anchor, html.escape(label), html.escape(text))
        body += '</body></html>\n'
        files[(lang, 'channels.html')] = body
    for anchor, ids, *_ in CHANNEL_TOPICS:
        topic = 'Mch_' + anchor[4:].replace('-', '_')
        topics.append((topic, 'channels.html', anchor))
        for i in ids:
            cell_topic.append((i, topic))

    # The windows outside the tree.
    for page, en_title, en_sum, ja_title, ja_sum, window_topics in help_topics.WINDOWS:
        for lang, title, summary in (('en', en_title, en_sum), ('ja', ja_title, ja_sum)):
            k = 2 * LANGS.index(lang)
            body = HEAD % (lang, html.escape(title))
            body += '<p><a href="index.html">%s</a></p>\n<h1>%s</h1>\n' % (
                NAV[lang][0], html.escape(title))
            body += topic_div('summary', title, summary)
            for anchor, ids, *texts in window_topics:
                body += topic_div(anchor, texts[k], texts[k + 1])
            body += '</body></html>\n'
            files[(lang, page)] = body
        for anchor, ids, *_ in window_topics:
            topic = 'Win_' + anchor.replace('-', '_')
            topics.append((topic, page, anchor))
            for i in ids:
                cell_topic.append((i, topic))

    # The functions keys and ports can be given: the key-assignment table finds them by
    # their English names and by their codes ("key:", "in:", "out:" and the code), so the
    # help follows the assigned function in every language.
    key_assign = []
    for lang in LANGS:
        k = LANGS.index(lang)
        title = FUNCTIONS_TITLE[k]
        body = HEAD % (lang, html.escape(title))
        body += '<p><a href="index.html">%s</a></p>\n<h1>%s</h1>\n' % (
            NAV[lang][0], html.escape(title))
        for anchor, names, keys, ins, outs, *texts in help_topics.FUNCTIONS:
            body += topic_div(anchor, texts[2 * k], texts[2 * k + 1])
        body += '</body></html>\n'
        files[(lang, FUNCTIONS_PAGE)] = body
    for anchor, names, keys, ins, outs, *_ in help_topics.FUNCTIONS:
        topic = 'Fn_' + anchor[3:].replace('-', '_')
        topics.append((topic, FUNCTIONS_PAGE, anchor))
        key_assign += [(n, topic) for n in names]
        key_assign += [('%s:%d' % (prefix, code), topic)
                       for prefix, codes in (('key', keys), ('in', ins), ('out', outs))
                       for code in codes]

    # Context numbers in topic order, from 1001.
    context = {t: 1001 + n for n, (t, _, _) in enumerate(topics)}
    cmap = ''.join('%d\t%s#%s\n' % (context[t], p, a) for t, p, a in topics)
    for lang in LANGS:
        files[(lang, 'context.map')] = ('; context number, tab, page#anchor '
                                        '(made by tools/make_help.py)\n' + cmap)

    # The help overlay: first topic of a cell wins, so a cell on two sheets keeps the first.
    out = ['Quorvex help overlay: the help topics of the cells and their context numbers '
           '(made by tools/make_help.py; do not edit)', '#GI_AppItem_Topic_ID']
    done = set()
    for i, t in cell_topic:
        if i not in done:
            out.append('%s\t%s' % (i, t))
            done.add(i)
    out += ['#', '#GI_AppItem_Key_Assign_Topic_ID']
    out += ['%s\t%s' % (n, t) for n, t in key_assign]
    out += ['#', '#GI_AppItem_Context_ID']
    out += ['%s\t%d' % (t, context[t]) for t, _, _ in topics]
    out += ['#', '#End_Of_Ovl', '']
    # Each topic of a setting chosen from a list names the list's choices.
    items = list_items(lines)
    _, per_key = ovl.load_table()
    for target, lists in help_topics.CHOICE_LISTS.items():
        page, anchor = target.split('#')
        for lang in LANGS:
            body = files[(lang, page)]
            at = body.find('<div class="topic" id="%s">' % anchor)
            end = body.find('</p></div>', at)
            if at < 0 or end < 0:
                sys.exit('make_help.py: no topic %s for its choices' % target)
            body = body[:end] + html.escape(choices_sentence(
                [items[name] for name in lists], lang, common, per_key, lists)) + body[end:]
            files[(lang, page)] = body
    result = {os.path.join(HELP, lang, name): text.encode('utf-8')
              for (lang, name), text in files.items()}
    result[HOVL] = '\n'.join(out).encode('cp1252')
    return result


def main():
    files = build()
    if '--check' in sys.argv[1:]:
        stale = []
        for path, data in files.items():
            try:
                with open(path, 'rb') as f:
                    if f.read() != data:
                        stale.append(path)
            except OSError:
                stale.append(path)
        for lang in LANGS:
            folder = os.path.join(HELP, lang)
            for name in (os.listdir(folder) if os.path.isdir(folder) else []):
                if os.path.join(folder, name) not in files:
                    stale.append(os.path.join(folder, name))
        if stale:
            print('The help is out of date (%s); run "%s" and commit the result.'
                  % (', '.join(os.path.relpath(p, ROOT) for p in stale), ovl.COMMAND))
            return 1
        return 0
    for path, data in files.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(data)
    return 0


if __name__ == '__main__':
    sys.exit(main())
