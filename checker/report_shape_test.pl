#!/usr/bin/perl
# The machine-readable forms hold what their readers need: the JSON array's
# objects have their fields and types, the SARIF log the fields that SARIF
# 2.1.0 requires (and code-scanning services read), and each workflow
# command the form that GitHub Actions reads. A hand check of the shape, no
# schema and no network.
#
#   report_shape_test.pl CHECKER FOLDER FILE...
#
# runs CHECKER in FOLDER on the FILEs in each form.
use strict;
use warnings;
use JSON::PP;

my ($checker, $folder, @files) = @ARGV;
die "usage: $0 CHECKER FOLDER FILE...\n" unless $checker && $folder && @files;
chdir $folder or die "cannot enter $folder: $!\n";

my $failures = 0;
sub fail { print "FAIL: @_\n"; $failures++; }

sub run_form {
  my ($form) = @_;
  open(my $out, '-|', $checker, "--format=$form", @files)
    or die "cannot run $checker: $!\n";
  local $/;
  my $text = <$out>;
  close $out;
  my $status = $? >> 8;
  fail("--format=$form ended with status $status") unless $status == 0 || $status == 1;
  return $text;
}

sub is_int { my ($v) = @_; return defined $v && !ref $v && $v =~ /^-?\d+$/; }
sub is_text { my ($v) = @_; return defined $v && !ref $v && length $v > 0; }

my %severities = map { $_ => 1 } qw(error warning note);

# JSON: one array, findings and one summary for each file.
my $json = eval { decode_json(run_form('json')) };
if (!defined $json) {
  fail("--format=json is no JSON document: $@");
} elsif (ref $json ne 'ARRAY') {
  fail('--format=json is no array');
} else {
  my %summaries;
  my $findings = 0;
  for my $o (@$json) {
    if (ref $o ne 'HASH') { fail('an item of the array is no object'); next; }
    my $type = $o->{type} // '';
    fail('an object without "file"') unless is_text($o->{file});
    if ($type eq 'finding') {
      $findings++;
      fail('a finding\'s "line" is neither null nor a number from 1')
        unless !defined $o->{line} || (is_int($o->{line}) && $o->{line} >= 1);
      fail('a finding\'s "column" is not null with its line, or a number from 1 with it')
        unless defined $o->{line}
          ? is_int($o->{column}) && $o->{column} >= 1
          : exists $o->{column} && !defined $o->{column};
      fail("a finding's severity '" . ($o->{severity} // '') . "'")
        unless $severities{$o->{severity} // ''};
      fail('a finding without a kebab-case "rule"')
        unless ($o->{rule} // '') =~ /^[a-z0-9]+(-[a-z0-9]+)*$/;
      fail('a finding without "message"') unless is_text($o->{message});
    } elsif ($type eq 'summary') {
      $summaries{$o->{file}}++;
      for my $count (qw(modifications errors warnings notes)) {
        fail("a summary's \"$count\" is no number") unless is_int($o->{$count});
      }
    } else {
      fail("an object of type '$type'");
    }
  }
  fail('--format=json holds no finding') unless $findings > 0;
  fail('--format=json holds ' . scalar(keys %summaries) . ' summaries for '
       . scalar(@files) . ' files') unless keys %summaries == @files;
}

# SARIF 2.1.0: the log's version and runs; each run's tool driver with a
# name and its rules; each result's message, rule and location.
my $sarif = eval { decode_json(run_form('sarif')) };
if (!defined $sarif || ref $sarif ne 'HASH') {
  fail('--format=sarif is no JSON object' . ($@ ? ": $@" : ''));
} else {
  fail('the SARIF version is not 2.1.0') unless ($sarif->{version} // '') eq '2.1.0';
  fail('no "$schema"') unless is_text($sarif->{'$schema'});
  my $runs = $sarif->{runs};
  if (ref $runs ne 'ARRAY' || @$runs != 1) {
    fail('"runs" is not an array of one run');
  } else {
    my $run = $runs->[0];
    my $driver = $run->{tool}{driver};
    fail('the driver has no name') unless is_text($driver->{name});
    fail('the driver has no version') unless is_text($driver->{version});
    my $rules = $driver->{rules};
    my @ids;
    if (ref $rules ne 'ARRAY' || !@$rules) {
      fail('the driver lists no rules');
    } else {
      for my $rule (@$rules) {
        fail('a rule without "id"') unless is_text($rule->{id});
        push @ids, $rule->{id} // '';
        fail("rule $ids[-1] without shortDescription.text")
          unless is_text($rule->{shortDescription}{text});
        fail("rule $ids[-1]'s default level")
          unless $severities{$rule->{defaultConfiguration}{level} // ''};
      }
    }
    fail('the run\'s columnKind is not unicodeCodePoints')
      unless ($run->{columnKind} // '') eq 'unicodeCodePoints';
    my $results = $run->{results};
    if (ref $results ne 'ARRAY' || !@$results) {
      fail('the run has no results');
    } else {
      for my $r (@$results) {
        fail('a result without message.text') unless is_text($r->{message}{text});
        my $index = $r->{ruleIndex};
        fail("result's ruleIndex does not name its ruleId $r->{ruleId}")
          unless is_int($index) && $index < @ids && $ids[$index] eq ($r->{ruleId} // '');
        fail('a result\'s level') unless $severities{$r->{level} // ''};
        my $where = ref $r->{locations} eq 'ARRAY' ? $r->{locations}[0] : undef;
        my $place = $where ? $where->{physicalLocation} : undef;
        if (!$place || !is_text($place->{artifactLocation}{uri})) {
          fail('a result without physicalLocation.artifactLocation.uri');
        } elsif ($place->{artifactLocation}{uri} =~ m{[^A-Za-z0-9\-._~/%:]}) {
          fail("a uri with a byte to escape: $place->{artifactLocation}{uri}");
        }
        if ($place && exists $place->{region}) {
          fail('a region whose startLine is no number from 1')
            unless is_int($place->{region}{startLine}) && $place->{region}{startLine} >= 1;
          fail('a region whose startColumn is no number from 1')
            unless is_int($place->{region}{startColumn}) && $place->{region}{startColumn} >= 1;
        }
      }
    }
  }
}

# GitHub: every line a workflow command of a finding.
my @commands = split /\n/, run_form('github');
fail('--format=github wrote nothing') unless @commands;
for my $line (@commands) {
  fail("not a workflow command: $line")
    unless $line =~ /^::(error|warning|notice) file=[^,:]+(,line=[1-9]\d*,col=[1-9]\d*)?,title=[a-z0-9-]+::[^\r]+$/;
}

# --list-rules --format=json: every rule of the text list, with its fields.
{
  open(my $out, '-|', $checker, '--list-rules', '--format=json')
    or die "cannot run $checker: $!\n";
  local $/;
  my $text = <$out>;
  close $out;
  open(my $plain, '-|', $checker, '--list-rules') or die "cannot run $checker: $!\n";
  my @lines = split /\n/, <$plain>;
  close $plain;
  my $rules = eval { decode_json($text) };
  if (ref $rules ne 'ARRAY') {
    fail('--list-rules --format=json is no JSON array' . ($@ ? ": $@" : ''));
  } else {
    fail('--list-rules --format=json lists ' . scalar(@$rules) . ' rules, the text '
         . scalar(@lines)) unless @$rules == @lines;
    for my $i (0 .. $#$rules) {
      my $rule = $rules->[$i];
      my ($name, $severity, $explanation) = ($lines[$i] // '') =~ /^(\S+)\s+(\S+)\s+(.*)$/;
      fail("rule $i is not the text list's $lines[$i]")
        unless ref $rule eq 'HASH' && ($rule->{name} // '') eq ($name // '')
          && ($rule->{severity} // '') eq ($severity // '')
          && ($rule->{explanation} // '') eq ($explanation // '');
    }
  }
}

# Each file's name read back from the JSON document is the name given: as
# "file" where it is UTF-8 and shown as it is, else from "file_bytes".
{
  use File::Temp qw(tempdir);
  my $top = tempdir(CLEANUP => 1);
  my @names = ("caf\xC3\xA9", "lat\xE9dir", "line\nfeed", "back\\xslash", "plain");
  my @paths;
  for my $name (@names) {
    mkdir "$top/$name" or die "cannot make $top/$name: $!\n";
    open(my $ini, '>', "$top/$name/Ambershore.ini") or die "$!\n";
    print $ini "[Modifications]\nName: A\nType: B\nAuthor: C\nGroup: D.ARC\n";
    close $ini;
    push @paths, "$top/$name/Ambershore.ini";
  }
  open(my $out, '-|', $checker, '--format=json', '--no-folder', @paths)
    or die "cannot run $checker: $!\n";
  local $/;
  my $text = <$out>;
  close $out;
  # The document read as the UTF-8 it is, each "file" back to its bytes.
  my $items = eval { decode_json($text) };
  if (ref $items ne 'ARRAY') {
    fail('--format=json on named folders is no JSON array' . ($@ ? ": $@" : ''));
  } else {
    my %seen;
    for my $o (@$items) {
      my $file = $o->{file};
      utf8::encode($file);
      my $named = exists $o->{file_bytes} ? pack('C*', @{$o->{file_bytes}}) : $file;
      $seen{$named}++;
      fail("\"file_bytes\" beside a name that is shown as it is: $o->{file}")
        if exists $o->{file_bytes} && $file eq $named;
    }
    for my $path (@paths) {
      fail("no object names $path") unless $seen{$path};
    }
    fail('an object names a file that was not checked')
      unless keys %seen == @paths;
  }
}

if ($failures) {
  print "$failures shape problems\n";
  exit 1;
}
print "json, sarif and github output have their shapes\n";
