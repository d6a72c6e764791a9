# Sourced by the install tests: AppStream's validator, with the one remark each version
# makes on our metainfo.
#
# The metainfo names its developer in both forms: <developer id=...><name>, which
# AppStream 1.0 (Debian 13) reads and 0.16 (Debian 12) does not know, and
# <developer_name>, which 0.16 reads and 1.0 calls deprecated. Either form alone would
# leave the name out of one release's software centres, and AppStream 1.0 would add
# developer-info-missing to its remark. So each validator makes exactly one remark, an
# informational one, about the form it does not read.

# appstream_expected_remark: the one remark, as a regular expression, of the
# appstreamcli that is installed.
appstream_expected_remark() {
    case "$(appstreamcli --version)" in
        *' 0.'*) echo '^I: org\.dorvel\.Dorvel(:[0-9]+)?: unknown-tag developer$' ;;
        *) echo '^I: org\.dorvel\.Dorvel(:[0-9]+)?: developer-name-tag-deprecated( .*)?$' ;;
    esac
}

# appstream_remarks validate|validate-tree PATH: validates strictly (errors, warnings
# and infos; pedantic hints pass). Succeeds if the remarks are exactly the expected one;
# else prints the report and fails.
appstream_remarks() {
    local report remarks expected
    report=$(appstreamcli "$1" --no-net --strict "$2" 2>&1) || true
    # validate-tree indents its remarks under each file's name.
    remarks=$(sed -nE 's/^ *([EWI]: )/\1/p' <<<"$report")
    expected=$(appstream_expected_remark)
    if [ "$(grep -c . <<<"$remarks")" -ne 1 ] || ! grep -Eq "$expected" <<<"$remarks"; then
        printf '%s\nexpected exactly one remark, matching %s\n' "$report" "$expected"
        return 1
    fi
}
